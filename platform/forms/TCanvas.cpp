#include "TCanvas.h"

#include <QPainter>

TCanvas::TCanvas(std::function<QPaintDevice*()> device, std::function<void()> changed)
    : device_(std::move(device)), changed_(std::move(changed)) {}

void TCanvas::Draw(const std::function<void(QPainter&)>& drawing) {
    if (lent_) {
        drawing(*lent_);
        return;
    }
    QPaintDevice* device = device_ ? device_() : nullptr;
    if (!device) return;
    {
        QPainter painter(device);
        drawing(painter);
    }
    if (changed_) changed_();
}
