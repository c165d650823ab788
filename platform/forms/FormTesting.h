#pragma once

#include <QImage>
#include <QWidget>

class TForm;

// For tests, and beneath FormPicturePng: the form rendered as the screen
// shows it, at a scale of 1.
QImage GrabForm(TForm& form);

// For tests: the form's window, to send it mouse events.
QWidget* FormWidget(TForm& form);
