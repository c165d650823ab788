#include "TImage.h"

#include <QPainter>
#include <QPixmap>

#include "DesignProperties.h"
#include "PictureCache.h"
#include "TCanvas.h"

TImage::TImage(TComponent* owner)
    : TControl(owner),
      picture_(std::make_unique<QPixmap>()),
      canvas_(std::make_unique<TCanvas>([this] { return Bitmap(); }, [this] { Invalidate(); })) {}

TImage::~TImage() = default;

void TImage::SetPicture(std::string_view name) {
    *picture_ = LoadPicture(name);
    AdjustSize();
    Invalidate();
}

void TImage::ClearPicture() {
    *picture_ = QPixmap();
    Invalidate();
}

bool TImage::HasPicture() const { return !picture_->isNull(); }

TCanvas* TImage::Canvas() {
    Bitmap();
    return canvas_.get();
}

QPixmap* TImage::Bitmap() {
    if (picture_->isNull() && Width() > 0 && Height() > 0) {
        const int ratio = PictureRatio();
        QPixmap bitmap(Width() * ratio, Height() * ratio);
        bitmap.setDevicePixelRatio(ratio);
        bitmap.fill(Qt::white);
        *picture_ = bitmap;
    }
    return picture_->isNull() ? nullptr : picture_.get();
}

void TImage::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    Invalidate();
}

void TImage::Loaded() {
    TControl::Loaded();
    AdjustSize();
}

void TImage::AdjustSize() {
    if (!autoSize_ || Loading() || picture_->isNull()) return;
    const QSizeF size = picture_->deviceIndependentSize();
    SetWidth(static_cast<int>(size.width()));
    SetHeight(static_cast<int>(size.height()));
}

void TImage::Paint(TCanvas& canvas) {
    if (picture_->isNull() || Width() == 0 || Height() == 0) return;
    canvas.Draw([&](QPainter& painter) {
        if (stretch_)
            painter.drawPixmap(QRect(0, 0, Width(), Height()), *picture_);
        else
            painter.drawPixmap(0, 0, *picture_);
    });
}

void TImage::DefineProperties(DesignProperties& properties) {
    TControl::DefineProperties(properties);
    properties.Name("Picture", [this](const std::string& name) { SetPicture(name); });
    properties.Boolean("AutoSize", [this](bool value) { SetAutoSize(value); });
    properties.Boolean("Stretch", [this](bool value) { SetStretch(value); });
}
