#include "Picture.h"

QImage NewImage(int width, int height, int scale, QImage::Format format, QRgb fill)
{
    QImage image(width * scale, height * scale, format);
    image.fill(fill);
    return image;
}
