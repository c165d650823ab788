#include "Metal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Noise.h"

namespace {

int ClampGrey(double value)
{
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

void SetGrey(QImage& image, int x, int y, int grey)
{
    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgb(grey, grey, grey);
}

// A layout rectangle (inclusive) as the device pixels it covers.
QRect ToDevice(const QRect& layout, int scale)
{
    return {layout.x() * scale, layout.y() * scale, layout.width() * scale, layout.height() * scale};
}

// The share of a bevel's strength at one of its device pixel layers:
// strongest at layer 0, fading to `outer` at the last of `layers`.
double Fade(int layer, int layers, double outer)
{
    if (layers <= 1)
        return 1.0;
    return 1.0 - (1.0 - outer) * layer / (layers - 1);
}

} // namespace

int GreyAt(const QImage& image, int x, int y)
{
    return qRed(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
}

void BrushMetal(QImage& image, const MetalLook& look, QPoint origin)
{
    const Noise grain(look.seed);
    const Noise rows(look.seed + 1);
    const Noise streaks(look.seed + 2);
    const Noise marks(look.seed + 3);
    const double s = look.scale;
    const double sheetWidth = look.sheet.width() * s;
    const double sheetHeight = look.sheet.height() * s;

    for (int y = 0; y < image.height(); ++y) {
        const int sheetY = y + origin.y() * look.scale;
        // Each pass of the brush leaves a line a little lighter or darker
        // than its neighbours; at 2x a pass is still one layout pixel wide,
        // with finer scratches within it.
        const double rowTone = (rows.At(sheetY / look.scale, 0) - 0.5) * 9.0 + (rows.At(sheetY, 1) - 0.5) * 3.0;
        for (int x = 0; x < image.width(); ++x) {
            const int sheetX = x + origin.x() * look.scale;
            double grey = look.tone + rowTone;
            grey += (streaks.Smooth(sheetX, 9.0 * s, sheetY) - 0.5) * 8.0;
            grey += (streaks.Smooth(sheetX, 41.0 * s, sheetY / look.scale + 7919) - 0.5) * 10.0;
            grey += (grain.At(sheetX, sheetY) - 0.5) * 5.0;
            // Now and then a longer, brighter scratch.
            const double mark = marks.Smooth(sheetX, 60.0 * s, sheetY);
            if (mark > 0.83)
                grey += (mark - 0.83) * 50.0;
            // A soft sheen across the sheet, as under a ceiling light.
            const double across = sheetX / sheetWidth;
            const double down = sheetY / sheetHeight;
            grey += 7.0 * std::cos((across - 0.35 + 0.4 * down) * std::numbers::pi * 1.4);
            SetGrey(image, x, y, std::clamp(ClampGrey(grey), 120, 205));
        }
    }
}

void ShadeDevice(QImage& image, const QRect& device, Shade shade)
{
    const QRect area = device.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            double grey = GreyAt(image, x, y);
            grey -= grey * shade.darken;
            grey += (255.0 - grey) * shade.lighten;
            SetGrey(image, x, y, ClampGrey(grey));
        }
    }
}

void RaiseEdge(QImage& image, int scale, int width)
{
    const int layers = width * scale;
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int k = 0; k < layers; ++k) {
        const Shade light{0.0, 0.55 * Fade(k, layers, 0.45)};
        ShadeDevice(image, QRect(QPoint(k, k), QPoint(right - k - 1, k)), light);
        ShadeDevice(image, QRect(QPoint(k, k + 1), QPoint(k, bottom - k - 1)), light);
        const Shade dark{0.45 * Fade(k, layers, 0.5), 0.0};
        ShadeDevice(image, QRect(QPoint(k, bottom - k), QPoint(right - k, bottom - k)), dark);
        ShadeDevice(image, QRect(QPoint(right - k, k), QPoint(right - k, bottom - k - 1)), dark);
    }
}

void SinkWindow(QImage& image, int scale, const QRect& window, int shadow, int highlight)
{
    const QRect black = ToDevice(window, scale);
    const int l = black.left();
    const int t = black.top();
    const int r = black.right();
    const int b = black.bottom();

    // Layer k lies k device pixels away from the black, and the frames step
    // at the corners so that shadow and highlight meet without overlapping.
    const int shadowLayers = shadow * scale;
    for (int k = 0; k < shadowLayers; ++k) {
        const Shade dark{0.52 * Fade(k, shadowLayers, 0.4), 0.0};
        ShadeDevice(image, QRect(QPoint(l - 1 - k, t - 1 - k), QPoint(r + k, t - 1 - k)), dark);
        ShadeDevice(image, QRect(QPoint(l - 1 - k, t - k), QPoint(l - 1 - k, b + k)), dark);
    }
    const int highlightLayers = highlight * scale;
    for (int k = 0; k < highlightLayers; ++k) {
        const Shade light{0.0, 0.6 * Fade(k, highlightLayers, 0.5)};
        ShadeDevice(image, QRect(QPoint(l - k, b + 1 + k), QPoint(r + 1 + k, b + 1 + k)), light);
        ShadeDevice(image, QRect(QPoint(r + 1 + k, t - k), QPoint(r + 1 + k, b + k)), light);
    }
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x)
            SetGrey(image, x, y, 0);
}

void EngraveOutline(QImage& image, int scale, const QRect& outline)
{
    // The dark frame ends one pixel short of the bottom right of the
    // outline; the light frame starts two pixels in from the top left and
    // reaches the bottom right, so light shows below and right of every dark
    // line. Where the two cross, the dark wins.
    const auto onFrame = [](const QRect& outer, int thickness, int x, int y) {
        return outer.contains(x, y) && !outer.adjusted(thickness, thickness, -thickness, -thickness).contains(x, y);
    };
    const QRect dark = ToDevice(QRect(outline.topLeft(), outline.bottomRight() - QPoint(1, 1)), scale);
    const QRect light = ToDevice(QRect(outline.topLeft() + QPoint(2, 2), outline.bottomRight()), scale);
    const QRect area = ToDevice(outline, scale).intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (onFrame(dark, 2 * scale, x, y))
                ShadeDevice(image, QRect(x, y, 1, 1), Shade{0.45, 0.0});
            else if (onFrame(light, scale, x, y))
                ShadeDevice(image, QRect(x, y, 1, 1), Shade{0.0, 0.6});
        }
    }
}
