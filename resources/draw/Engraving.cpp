#include "Engraving.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPen>

#include "Metal.h"

namespace {

// How much of each pixel a set of lines covers, 0 to 255.
QImage Coverage(const QSize& size, const std::vector<QLineF>& lines, double width)
{
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    for (const QLineF& line : lines)
        painter.drawLine(line);
    return mask;
}

int CoverageAt(const QImage& mask, int x, int y)
{
    if (!mask.rect().contains(x, y))
        return 0;
    return mask.constScanLine(y)[x];
}

int Blend(int from, int to, double share)
{
    return static_cast<int>(std::lround(from + (to - from) * share));
}

} // namespace

void Engrave(QImage& image, const std::vector<EngravedStroke>& strokes, double width)
{
    constexpr int Cut = 72;     // the floor of the groove
    constexpr int Lit = 255;    // its wall that faces the light

    std::vector<QLineF> lines;
    for (const EngravedStroke& stroke : strokes)
        lines.push_back(stroke.line);
    const QImage dark = Coverage(image.size(), lines, width);

    QImage light(image.size(), QImage::Format_Alpha8);
    light.fill(Qt::transparent);
    for (const EngravedStroke& stroke : strokes) {
        const QImage own = Coverage(image.size(), {stroke.line}, width);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                for (const QPoint& offset : stroke.highlightOffsets) {
                    uchar& value = light.scanLine(y)[x];
                    value = static_cast<uchar>(std::max<int>(value, CoverageAt(own, x - offset.x(), y - offset.y())));
                }
    }

    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double cut = CoverageAt(dark, x, y) / 255.0;
            const double lit = CoverageAt(light, x, y) / 255.0 * (1.0 - cut);
            int grey = GreyAt(image, x, y);
            grey = Blend(grey, Lit, lit);
            grey = Blend(grey, Cut, cut);
            reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgb(grey, grey, grey);
        }
    }
}
