#include "TPaintBox.h"

#include <QPainter>
#include <QPixmap>

#include "DesignProperties.h"
#include "Dispatch.h"
#include "PictureCache.h"
#include "TCanvas.h"
#include "TForm.h"

TPaintBox::TPaintBox(TComponent* owner)
    : TControl(owner),
      backing_(std::make_unique<QPixmap>()),
      canvas_(std::make_unique<TCanvas>([this] { return Backing(); }, [this] { DrawnOutsidePaint(); })) {}

TPaintBox::~TPaintBox() = default;

QPixmap* TPaintBox::Backing() {
    if (backing_->isNull() && Width() > 0 && Height() > 0) {
        const int ratio = PictureRatio();
        *backing_ = QPixmap(Width() * ratio, Height() * ratio);
        backing_->setDevicePixelRatio(ratio);
        backing_->fill(Qt::transparent);
    }
    return backing_->isNull() ? nullptr : backing_.get();
}

void TPaintBox::Resized(int, int) {
    *backing_ = QPixmap();
    showBacking_ = false;
}

void TPaintBox::DrawnOutsidePaint() {
    // A drawing made while the form paints waits for the box's own paint,
    // which starts afresh; so does one on a hidden form.
    if (PaintingScope::Active() || !Parent() || !Parent()->Visible()) return;
    showBacking_ = true;
    Invalidate();
}

void TPaintBox::Paint(TCanvas& canvas) {
    QPixmap* backing = Backing();
    if (!backing) return;
    if (!showBacking_) {
        backing->fill(Qt::transparent);
        if (OnPaint) {
            QPainter painter(backing);
            canvas_->Lend(&painter);
            Dispatch(OnPaint, this);
            canvas_->Lend(nullptr);
        }
    }
    showBacking_ = false;
    canvas.Draw([&](QPainter& painter) { painter.drawPixmap(0, 0, *backing); });
}

void TPaintBox::DefineProperties(DesignProperties& properties) {
    TControl::DefineProperties(properties);
    properties.Event("OnPaint", OnPaint);
}
