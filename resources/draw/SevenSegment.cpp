#include "SevenSegment.h"

#include <array>
#include <cstdint>

#include <QPainter>
#include <QPolygonF>

namespace {

enum Segment { A, B, C, D, E, F, G, SegmentCount };

// Segments a (top), b (top right), c (bottom right), d (bottom),
// e (bottom left), f (top left) and g (middle) that each digit lights.
constexpr std::array<std::uint8_t, 10> LitSegments = {
    0b0111111,  // 0: a b c d e f
    0b0000110,  // 1: b c
    0b1011011,  // 2: a b d e g
    0b1001111,  // 3: a b c d g
    0b1100110,  // 4: b c f g
    0b1101101,  // 5: a c d f g
    0b1111101,  // 6: a c d e f g
    0b0000111,  // 7: a b c
    0b1111111,  // 8: all
    0b1101111,  // 9: a b c d f g
};

// A segment along its centre line from `from` to `to` (upright
// coordinates), as a hexagon with pointed ends that stop short of the
// corner points by the gap.
QPolygonF SegmentShape(QPointF from, QPointF to, const DigitStyle& style)
{
    const double half = style.thickness / 2.0;
    const QPointF along = (to - from) / QLineF(from, to).length();
    const QPointF across(-along.y(), along.x());
    const QPointF start = from + along * style.gap;
    const QPointF end = to - along * style.gap;
    return QPolygonF({
        start,
        start + along * half + across * half,
        end - along * half + across * half,
        end,
        end - along * half - across * half,
        start + along * half - across * half,
    });
}

} // namespace

void DrawDigit(QImage& image, int digit, const DigitStyle& style)
{
    const double width = style.size.width() - style.slant;
    const double height = style.size.height();
    const double half = style.thickness / 2.0;

    // The centre lines of the outer segments run half a thickness inside
    // the upright digit's bounds.
    const double left = half;
    const double right = width - half;
    const double top = half;
    const double bottom = height - half;
    const double middle = height / 2.0;

    const std::array<std::array<QPointF, 2>, SegmentCount> centreLines = {{
        {QPointF(left, top), QPointF(right, top)},
        {QPointF(right, top), QPointF(right, middle)},
        {QPointF(right, middle), QPointF(right, bottom)},
        {QPointF(left, bottom), QPointF(right, bottom)},
        {QPointF(left, middle), QPointF(left, bottom)},
        {QPointF(left, top), QPointF(left, middle)},
        {QPointF(left, middle), QPointF(right, middle)},
    }};

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    for (int segment = 0; segment < SegmentCount; ++segment) {
        QPolygonF shape = SegmentShape(centreLines[segment][0], centreLines[segment][1], style);
        // Lean the digit: a point moves right in proportion to its height
        // above the bottom.
        for (QPointF& point : shape)
            point = style.offset + QPointF(point.x() + style.slant * (height - point.y()) / height, point.y());
        const bool lit = (LitSegments.at(digit) >> segment) & 1;
        painter.setBrush(QColor::fromRgba(lit ? style.lit : style.unlit));
        painter.drawPolygon(shape);
    }
}
