#pragma once

#include <functional>
#include <string>

#include <QColor>
#include <QImage>
#include <QRect>

class TForm;

// What the screens show, read back from their pixels.

// The quiz screen's digit display as the screen shows it.
QImage DigitArea(TForm& form);
// Digit n of the quiz screen's image list.
QImage QuizDigit(int n);
// Whether every pixel of image is the colour rgb.
bool AllPixels(const QImage& image, QRgb rgb);
// The three digits that row (0..2) of an evaluation screen's grab shows,
// hundreds first, as in "066"; a blank box reads ' ', anything else '?'.
std::string EvaluationDigits(const QImage& grab, int row);
// Pixels of image inside rect that satisfy test.
int CountPixels(const QImage& image, const QRect& rect, const std::function<bool(QColor)>& test);
