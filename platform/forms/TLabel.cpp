#include "TLabel.h"

#include <QPainter>

#include "CaptionLayout.h"
#include "DesignProperties.h"
#include "TCanvas.h"
#include "TForm.h"

TLabel::TLabel(TComponent* owner)
    : TControl(owner), font_(Parent() ? Parent()->Font() : TFont()), color_(Parent() ? Parent()->Color() : clBtnFace) {}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const AnsiString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    TextChanged();
    CaptionChanged();
}

void TLabel::SetFont(const TFont& font) {
    if (font == font_) return;
    font_ = font;
    TextChanged();
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    Invalidate();
}

void TLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TLabel::SetWordWrap(bool wordWrap) {
    if (wordWrap == wordWrap_) return;
    wordWrap_ = wordWrap;
    TextChanged();
}

void TLabel::Loaded() {
    TControl::Loaded();
    AdjustSize();
}

void TLabel::Resized(int oldWidth, int) {
    // Only wrapped lines depend on the width.
    if (wordWrap_ && Width() != oldWidth) layout_.reset();
}

void TLabel::TextChanged() {
    layout_.reset();
    AdjustSize();
    Invalidate();
}

const CaptionLayout& TLabel::Layout() {
    // A label of fixed size shows only what lies inside it; one sized to its
    // text needs all of it laid out.
    const QSize visible = autoSize_ ? CaptionLayout::kWhole : QSize(Width(), Height());
    if (layout_ && visible != layoutVisible_) layout_.reset();
    if (!layout_) {
        layout_ = std::make_unique<CaptionLayout>(caption_, font_, wordWrap_ ? Width() : -1, false, visible);
        layoutVisible_ = visible;
    }
    return *layout_;
}

void TLabel::AdjustSize() {
    if (!autoSize_ || Loading()) return;
    if (wordWrap_) {
        SetHeight(Layout().Height());
    } else {
        const CaptionLayout& layout = Layout();
        SetBounds(Left(), Top(), layout.Width(), layout.Height());
    }
}

void TLabel::Paint(TCanvas& canvas) {
    const CaptionLayout& layout = Layout();
    canvas.Draw([&](QPainter& painter) {
        if (!transparent_) painter.fillRect(0, 0, Width(), Height(), ToQColor(color_));
        layout.Draw(painter, 0, 0);
    });
}

void TLabel::DefineProperties(DesignProperties& properties) {
    TControl::DefineProperties(properties);
    properties.Text("Caption", [this](const AnsiString& value) { SetCaption(value); });
    properties.Font(font_, [this] { TextChanged(); });
    properties.Color("Color", [this](TColor value) { SetColor(value); });
    properties.Boolean("Transparent", [this](bool value) { SetTransparent(value); });
    properties.Boolean("AutoSize", [this](bool value) { SetAutoSize(value); });
    properties.Boolean("WordWrap", [this](bool value) { SetWordWrap(value); });
}
