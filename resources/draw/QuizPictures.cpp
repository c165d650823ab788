#include "QuizPictures.h"

#include <string>

#include "Engraving.h"
#include "Metal.h"
#include "SevenSegment.h"

namespace {

constexpr QSize Sheet(777, 595);
constexpr double Tone = 172.0;
constexpr std::uint32_t Seed = 0x51a7e;

// The display area, inclusive; the question and the countdown are written
// on its black.
constexpr QRect Display(QPoint(16, 27), QPoint(758, 427));

// Where the close box lies on the background, so its metal continues the
// metal around it.
constexpr QPoint CloseBoxAt(752, 4);
constexpr QSize CloseBox(19, 17);

constexpr QRgb Lit = qRgb(236, 152, 0);
constexpr QRgb Unlit = qRgb(38, 0, 0);

Picture Background(int scale)
{
    QImage image = NewImage(Sheet.width(), Sheet.height(), scale, QImage::Format_RGB32, qRgb(0, 0, 0));
    BrushMetal(image, MetalLook{Seed, scale, Tone, Sheet});
    RaiseEdge(image, scale, 2);
    SinkWindow(image, scale, Display, 3, 2);
    return {"quiz/background", image, Storage::Grey};
}

Picture CloseBoxPicture(int scale)
{
    QImage image = NewImage(CloseBox.width(), CloseBox.height(), scale, QImage::Format_RGB32, qRgb(0, 0, 0));
    BrushMetal(image, MetalLook{Seed, scale, Tone, Sheet}, CloseBoxAt);
    const double s = scale;
    // Two strokes crossing at the middle of the box; the light falls from
    // the top left, so the wall below and right of each groove shows.
    const QLineF falling(QPointF(4.5, 3.5) * s, QPointF(14.5, 13.5) * s);
    const QLineF rising(QPointF(4.5, 13.5) * s, QPointF(14.5, 3.5) * s);
    Engrave(image,
            {
                {falling, {QPoint(0, scale)}},
                {rising, {QPoint(scale, scale)}},
            },
            1.8 * s);
    return {"quiz/close", image, Storage::Grey};
}

Picture Digit(int digit, int scale)
{
    QImage image = NewImage(48, 73, scale, QImage::Format_RGB32, qRgb(0, 0, 0));
    const double s = scale;
    DrawDigit(image, digit,
              DigitStyle{QPointF(1, 1) * s, QSizeF(46, 71) * s, 8 * s, 1.2 * s, 5 * s, Lit, Unlit});
    return {"quiz/digit" + std::to_string(digit), image, Storage::Rgb};
}

} // namespace

PictureList DrawQuizPictures(int scale)
{
    PictureList pictures = {Background(scale), CloseBoxPicture(scale)};
    for (int digit = 0; digit <= 9; ++digit)
        pictures.push_back(Digit(digit, scale));
    return pictures;
}
