#include "TSpeedButton.h"

#include <QPainter>
#include <QPixmap>

#include "CaptionLayout.h"
#include "Colors.h"
#include "DesignProperties.h"
#include "PictureCache.h"
#include "TCanvas.h"
#include "TForm.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
// The colours of the edges, as on the system the screens were drawn for.
const QColor kLightEdge(255, 255, 255);
const QColor kDarkEdge(160, 160, 160);

void DrawEdge(QPainter& painter, int width, int height, const QColor& topLeft, const QColor& bottomRight) {
    painter.fillRect(0, 0, width, 1, topLeft);
    painter.fillRect(0, 0, 1, height, topLeft);
    painter.fillRect(0, height - 1, width, 1, bottomRight);
    painter.fillRect(width - 1, 0, 1, height, bottomRight);
}
// Two pixels wide in the caption's colour, inside the place of the edges and
// clear of them by one pixel, so that hover and press still show.
void DrawFocusRing(QPainter& painter, int width, int height, const QColor& color) {
    constexpr int kInset = 2;
    constexpr int kThickness = 2;
    if (width <= 2 * (kInset + kThickness) || height <= 2 * (kInset + kThickness)) return;
    const QRect ring(kInset, kInset, width - 2 * kInset, height - 2 * kInset);
    painter.fillRect(ring.left(), ring.top(), ring.width(), kThickness, color);
    painter.fillRect(ring.left(), ring.bottom() - kThickness + 1, ring.width(), kThickness, color);
    painter.fillRect(ring.left(), ring.top(), kThickness, ring.height(), color);
    painter.fillRect(ring.right() - kThickness + 1, ring.top(), kThickness, ring.height(), color);
}
}  // namespace

TSpeedButton::TSpeedButton(TComponent* owner)
    : TControl(owner), font_(Parent() ? Parent()->Font() : TFont()), glyph_(std::make_unique<QPixmap>()) {}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetCaption(const AnsiString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    TextChanged();
    CaptionChanged();
}

void TSpeedButton::SetFont(const TFont& font) {
    if (font == font_) return;
    font_ = font;
    TextChanged();
}

void TSpeedButton::SetMargin(int margin) {
    margin_ = margin;
    Invalidate();
}

void TSpeedButton::SetGlyph(std::string_view name) {
    *glyph_ = LoadPicture(name);
    Invalidate();
}

void TSpeedButton::TextChanged() {
    layout_.reset();
    Invalidate();
}

const CaptionLayout& TSpeedButton::Layout() {
    // A caption drawn from the left shows nothing right of the button; a
    // centred one needs its whole width to be placed.
    const int visibleWidth = margin_ >= 0 ? Width() : CaptionLayout::kWhole.width();
    if (layout_ && visibleWidth != layoutWidth_) layout_.reset();
    if (!layout_) {
        layout_ = std::make_unique<CaptionLayout>(caption_, font_, -1, true,
                                                  QSize(visibleWidth, CaptionLayout::kWhole.height()));
        layoutWidth_ = visibleWidth;
    }
    return *layout_;
}

// The content lies inside the one-pixel frame; as the original buttons do,
// it is centred by rounding the odd pixel up.
int TSpeedButton::ContentLeft(int contentWidth) const {
    if (margin_ >= 0) return 1 + margin_;
    return 1 + (Width() - 2 - contentWidth + 1) / 2;
}

int TSpeedButton::ContentTop(int contentHeight) const { return 1 + (Height() - 2 - contentHeight + 1) / 2; }

void TSpeedButton::Paint(TCanvas& canvas) {
    const bool held = MouseHeld();
    const int shift = held ? 1 : 0;
    canvas.Draw([&](QPainter& painter) {
        if (!glyph_->isNull()) {
            const QSizeF size = glyph_->deviceIndependentSize();
            painter.drawPixmap(ContentLeft(static_cast<int>(size.width())) + shift,
                               ContentTop(static_cast<int>(size.height())) + shift, *glyph_);
        }
        if (!caption_.IsEmpty()) {
            const CaptionLayout& layout = Layout();
            layout.Draw(painter, ContentLeft(layout.Width()) + shift, ContentTop(layout.Height()) + shift);
        }
        if (held)
            DrawEdge(painter, Width(), Height(), kDarkEdge, kLightEdge);
        else if (MouseInside())
            DrawEdge(painter, Width(), Height(), kLightEdge, kDarkEdge);
        if (FocusShown()) DrawFocusRing(painter, Width(), Height(), ToQColor(font_.Color));
    });
}

void TSpeedButton::DefineProperties(DesignProperties& properties) {
    TControl::DefineProperties(properties);
    properties.Text("Caption", [this](const AnsiString& value) { SetCaption(value); });
    properties.Font(font_, [this] { TextChanged(); });
    properties.Integer("Margin", [this](int value) { SetMargin(value); }, -1);
    properties.Name("Glyph", [this](const std::string& name) { SetGlyph(name); });
    // Every button of the library is flat; a design must not expect another look.
    properties.Boolean("Flat", [](bool flat) {
        if (!flat) throw Exception(Format("平らでないボタンは描けません (Flat = true のみ)"));
    });
}
