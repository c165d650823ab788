#pragma once

#include <vector>

#include <QImage>
#include <QLineF>
#include <QPoint>

// A stroke cut into the metal: its line (device pixels) and the side on
// which its lit wall shows, as a device pixel offset.
struct EngravedStroke {
    QLineF line;
    std::vector<QPoint> highlightOffsets;
};

// Cuts the strokes into a neutral metal image: each one dark grey, with a
// white highlight where the stroke moved by one of its offsets falls beside
// it.
void Engrave(QImage& image, const std::vector<EngravedStroke>& strokes, double width);
