#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <QSizeF>

// How a slanted seven-segment digit is drawn. All lengths are in device
// pixels of the image it is drawn on.
struct DigitStyle {
    QPointF offset;    // top left of the area the slanted digit fills
    QSizeF size;       // the area: the upright digit is `slant` narrower
    double thickness;  // of every segment, across it
    double gap;        // between the ends of neighbouring segments
    double slant;      // how far the top leans right of the bottom
    QRgb lit;
    QRgb unlit;
};

// Draws digit 0..9: its lit segments in the lit colour and the others in
// the unlit colour, without antialiasing, so every segment pixel has exactly
// one of the two colours and the pixels between segments are untouched.
void DrawDigit(QImage& image, int digit, const DigitStyle& style);
