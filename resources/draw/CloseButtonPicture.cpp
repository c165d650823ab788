#include "CloseButtonPicture.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>

#include "Metal.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {

constexpr QSize Plate(152, 40);
constexpr const char* FontFamily = "IPAPGothic";

QFont CaptionFont(int scale)
{
    if (!QFontDatabase::families().contains(FontFamily))
        throw Exception(Format("フォント「%s」が見つかりません (パッケージ fonts-ipafont-gothic)", {FontFamily}));
    QFont font(FontFamily);
    font.setPixelSize(16 * scale);
    // The family has no bold face; Qt emboldens the regular one.
    font.setBold(true);
    if (QFontInfo(font).family() != FontFamily)
        throw Exception(Format("フォント「%s」を使えません", {FontFamily}));
    return font;
}

// The caption alone on a transparent image, cropped to its ink, so that it
// can be centred by what shows rather than by the font's line box.
QImage CaptionInk(const QFont& font)
{
    const QString caption = QString::fromUtf8("終了");
    QImage canvas(font.pixelSize() * 4, font.pixelSize() * 2, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(canvas.rect(), Qt::AlignCenter, caption);
    }
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(canvas.pixel(x, y)) != 0)
                ink |= QRect(x, y, 1, 1);
    if (ink.isEmpty())
        throw Exception(Format("フォント「%s」で「終了」を描けません", {FontFamily}));
    return canvas.copy(ink);
}

} // namespace

Picture DrawCloseButton(int scale)
{
    const QImage caption = CaptionInk(CaptionFont(scale));

    QImage image = NewImage(Plate.width(), Plate.height(), scale, QImage::Format_RGB32, qRgb(0, 0, 0));
    BrushMetal(image, MetalLook{0xb077, scale, 180.0, Plate});
    RaiseEdge(image, scale, 2);
    // The plate stands off the panel: its bottom and right rims fall into
    // a shadow one pixel deeper still.
    const int s = scale;
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    ShadeDevice(image, QRect(0, bottom - s + 1, image.width(), s), Shade{0.35, 0.0});
    ShadeDevice(image, QRect(right - s + 1, 0, s, image.height() - s), Shade{0.35, 0.0});

    QPainter painter(&image);
    const QPoint at((image.width() - caption.width()) / 2, (image.height() - caption.height()) / 2);
    painter.drawImage(at, caption);
    return {"eva/closebutton", image, Storage::Grey};
}
