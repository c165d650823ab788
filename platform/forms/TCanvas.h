#pragma once

#include <functional>

class QPainter;
class QPaintDevice;

// A surface to draw on: a control's place on its form during a paint (the
// painter already translated to the control's origin and clipped to its
// bounds), or a bitmap of its own (an image's picture, a paint box's
// backing), which gets a painter for each drawing.
class TCanvas {
public:
    // A canvas on a bitmap: device() gives the bitmap to draw on (nullptr:
    // nothing to draw on), and changed() runs after each drawing.
    TCanvas(std::function<QPaintDevice*()> device, std::function<void()> changed);
    // A canvas that only draws through painters lent to it.
    TCanvas() = default;

    // Runs drawing with the painter of this canvas.
    void Draw(const std::function<void(QPainter&)>& drawing);

    // While a painter is lent, drawings go through it and nothing is
    // reported as changed; the lender takes care of showing them.
    void Lend(QPainter* painter) { lent_ = painter; }

private:
    std::function<QPaintDevice*()> device_;
    std::function<void()> changed_;
    QPainter* lent_ = nullptr;
};
