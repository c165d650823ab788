#pragma once

#include <string>
#include <vector>

#include <QImage>

// How a picture is stored: neutral greys as a grey-level file, opaque colour
// without alpha, or colour whose background is transparent.
enum class Storage { Grey, Rgb, Argb };

struct Picture {
    std::string name;  // "quiz/background": its resource path without ".png"
    QImage image;      // drawn at its scale
    Storage storage;
};

using PictureList = std::vector<Picture>;

// A picture of layout size w x h at the given scale, filled with `fill`.
QImage NewImage(int width, int height, int scale, QImage::Format format, QRgb fill);
