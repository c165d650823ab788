#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QPixmap>

// The pictures the designs name ("quiz/background"). The forms know none of
// them: the program registers each one by name before its first screen,
// with what makes it at a scale (PictureRatio), and the forms look it up.

// Makes the picture for a display that scales by ratio (1 or 2), its
// device pixel ratio set; a null pixmap when it cannot.
using PictureMaker = std::function<QPixmap(int ratio)>;

// Registers or replaces the picture called name.
void RegisterPicture(std::string name, PictureMaker make);

// The registered picture, made once and shared. Throws an Exception when no
// picture of that name is registered or it cannot be made.
QPixmap LoadPicture(std::string_view name);

// The scale the pictures and bitmaps are made at: 2 when the primary
// screen scales by 1.5 or more, else 1.
int PictureRatio();
