#include "EvaPictures.h"

#include <array>
#include <cmath>
#include <string>

#include "CloseButtonPicture.h"
#include "Metal.h"
#include "SevenSegment.h"

namespace {

constexpr QSize Sheet(380, 450);
constexpr std::uint32_t Seed = 0xe7a1;

// Each category row is a panel with a gauge slot and a digit window; the
// rows repeat every 85 pixels down the screen.
constexpr int RowCount = 3;
constexpr int RowPitch = 85;
constexpr QRect RowPanel(QPoint(7, 22), QPoint(372, 98));
constexpr QRect GaugeSlot(QPoint(34, 71), QPoint(250, 82));
constexpr QRect DigitWindow(QPoint(275, 38), QPoint(354, 81));
constexpr QRect CommentPanel(QPoint(9, 286), QPoint(370, 382));

constexpr QRgb Lit = qRgb(236, 152, 0);
constexpr QRgb Unlit = qRgb(38, 0, 0);

Picture Background(int scale)
{
    QImage image = NewImage(Sheet.width(), Sheet.height(), scale, QImage::Format_RGB32, qRgb(0, 0, 0));
    BrushMetal(image, MetalLook{Seed, scale, 172.0, Sheet});
    RaiseEdge(image, scale, 2);
    for (int row = 0; row < RowCount; ++row) {
        const QPoint down(0, row * RowPitch);
        EngraveOutline(image, scale, RowPanel.translated(down));
        SinkWindow(image, scale, GaugeSlot.translated(down), 2, 2);
        SinkWindow(image, scale, DigitWindow.translated(down), 3, 2);
    }
    EngraveOutline(image, scale, CommentPanel);
    return {"eva/background", image, Storage::Grey};
}

// Yellow at the left to red at the right, linear in green.
Picture Gauge(int scale)
{
    QImage image = NewImage(200, 8, scale, QImage::Format_RGB32, qRgb(0, 0, 0));
    const int last = image.width() - 1;
    for (int x = 0; x <= last; ++x) {
        const int green = static_cast<int>(std::lround(251.0 - 244.0 * x / last));
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(x, y, qRgb(255, green, 0));
    }
    return {"eva/gauge", image, Storage::Rgb};
}

// One black pixel, which the screen stretches over the hidden part of a
// gauge.
Picture Cover(int scale)
{
    return {"eva/cover", NewImage(1, 1, scale, QImage::Format_RGB32, qRgb(0, 0, 0)), Storage::Rgb};
}

// A digit of the score: only its segments are opaque, so the screen draws
// it over the black of its digit window.
Picture Digit(int digit, int scale)
{
    QImage image = NewImage(25, 35, scale, QImage::Format_ARGB32, qRgba(0, 0, 0, 0));
    const double s = scale;
    DrawDigit(image, digit,
              DigitStyle{QPointF(1, 1) * s, QSizeF(22, 33) * s, 3.5 * s, 0.6 * s, 2.5 * s, Lit, Unlit});
    return {"eva/digit" + std::to_string(digit), image, Storage::Argb};
}

} // namespace

PictureList DrawEvaPictures(int scale)
{
    PictureList pictures = {Background(scale), Gauge(scale), Cover(scale), DrawCloseButton(scale)};
    for (int digit = 0; digit <= 9; ++digit)
        pictures.push_back(Digit(digit, scale));
    return pictures;
}
