#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Font.h"
#include "TControl.h"

class CaptionLayout;
class QPixmap;

// A flat, transparent button: a caption on one line, or a picture (its
// Glyph). While the mouse is over it a raised one-pixel edge frames it;
// while the mouse button is held on it the edge is sunken and the caption or
// picture moves one pixel right and down. Margin is the space between the
// frame's place and the caption, or -1 to centre it.
class TSpeedButton : public TControl {
public:
    static constexpr std::string_view DesignClass = "TSpeedButton";

    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    // The named picture of the program's pictures.
    void SetGlyph(std::string_view name);

    void Paint(TCanvas& canvas) override;
    void DefineProperties(DesignProperties& properties) override;

private:
    const CaptionLayout& Layout();
    void TextChanged();
    // Where content of the given width and height starts inside the frame.
    int ContentLeft(int contentWidth) const;
    int ContentTop(int contentHeight) const;

    AnsiString caption_;
    TFont font_;
    int margin_ = -1;
    std::unique_ptr<QPixmap> glyph_;
    std::unique_ptr<CaptionLayout> layout_;
    int layoutWidth_ = 0;  // the visible width layout_ was made for
};
