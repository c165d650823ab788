#pragma once

#include <memory>
#include <string_view>

#include <QSize>

#include "Colors.h"
#include "Font.h"
#include "TControl.h"

class CaptionLayout;

// A text on a form: drawn from its top left corner, left-aligned, in its
// font, over a fill of Color unless it is transparent. With WordWrap the
// lines wrap at its width; lines below its bottom edge are cut off. With
// AutoSize it takes the size of its text (only the height when it wraps).
class TLabel : public TControl {
public:
    static constexpr std::string_view DesignClass = "TLabel";

    explicit TLabel(TComponent* owner);
    ~TLabel() override;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);

    void Paint(TCanvas& canvas) override;
    void DefineProperties(DesignProperties& properties) override;

protected:
    void Loaded() override;
    void Resized(int oldWidth, int oldHeight) override;

private:
    const CaptionLayout& Layout();
    void TextChanged();
    void AdjustSize();

    AnsiString caption_;
    TFont font_;
    TColor color_;
    bool transparent_ = false;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    std::unique_ptr<CaptionLayout> layout_;
    QSize layoutVisible_;  // the area layout_ was made for
};
