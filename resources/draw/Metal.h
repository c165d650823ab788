#pragma once

#include <cstdint>

#include <QImage>
#include <QPoint>
#include <QRect>

// Brushed aluminium and the ways the pictures shape it. Positions and widths
// are in layout pixels; a picture drawn at scale s has s x s device pixels
// for each of them, so the 2x pictures are drawn at their own resolution.

struct MetalLook {
    std::uint32_t seed;
    int scale;      // device pixels per layout pixel: 1 or 2
    double tone;    // the grey the streaks vary around
    QSize sheet;    // layout size of the whole sheet, for its sheen
};

// Fills image with brushed metal as it looks at `origin` (layout pixels) of
// the sheet, so that a small patch can match the picture it lies on.
void BrushMetal(QImage& image, const MetalLook& look, QPoint origin = {});

// How to shade a grey: first darkened by a share of itself, then lifted by a
// share of what separates it from white.
struct Shade {
    double darken = 0.0;
    double lighten = 0.0;
};

// Shades a rectangle of device pixels, clipped to the image.
void ShadeDevice(QImage& image, const QRect& device, Shade shade);

// The outer edge of the picture, raised by `width` layout pixels: light along
// the top and left, dark along the bottom and right.
void RaiseEdge(QImage& image, int scale, int width);

// A black window sunk into the metal. `window` is inclusive, in layout
// pixels, and stays pure black; the shadow above and left of it and the
// highlight below and right of it lie outside it.
void SinkWindow(QImage& image, int scale, const QRect& window, int shadow, int highlight);

// An engraved outline whose outer bounds are `outline` (inclusive, layout
// pixels): a dark line two pixels wide, with a light line one pixel wide
// along its lower or right side.
void EngraveOutline(QImage& image, int scale, const QRect& outline);

// The grey of a device pixel of a neutral picture.
int GreyAt(const QImage& image, int x, int y);
