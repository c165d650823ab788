#pragma once

#include <string_view>

#include <QPixmap>

// The pictures the designs name ("quiz/background"), found under the search
// prefix "pictures:" (the program's resources) as "<name>.png", and as
// "<name>@2x.png" when the display scales by 2; at a scale of 1 its raw
// pixels are taken instead when they are embedded. Each is made once and
// shared. Throws an Exception when there is no picture of that name.
QPixmap LoadPicture(std::string_view name);

// The scale the pictures and bitmaps are made at: 2 when the primary
// screen scales by 1.5 or more, else 1.
int PictureRatio();
