#pragma once

#include <string>
#include <string_view>

#include "Colors.h"

class QFont;

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// The font of a form or control, as its design gives it.
struct TFont {
    std::string Name = "ＭＳ Ｐゴシック";  // UTF-8
    int Height = 12;                      // character height in pixels, internal leading excluded
    TColor Color = clWindowText;
    int Style = 0;                        // TFontStyle bits

    friend bool operator==(const TFont&, const TFont&) = default;
};

// Whether a gothic that can stand for the designs' font is installed.
bool JapaneseGothicInstalled();

// Throws an Exception when no installed font can stand for the name.
void CheckFontName(std::string_view name);

// The Qt font that draws font. "ＭＳ Ｐゴシック" stands for the closest
// installed proportional Japanese gothic; any other name must be installed.
QFont ToQFont(const TFont& font);

// Where the baseline lies below the top of a line of font, in pixels. A line
// is exactly the character height, as with the fonts the screens were laid
// out for, which have no internal leading.
int BaselineOffset(const TFont& font);
