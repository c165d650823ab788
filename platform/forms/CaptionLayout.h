#pragma once

#include <memory>
#include <vector>

#include <QColor>
#include <QRect>

#include "platform/text/AnsiString.h"
#include "Font.h"

class QPainter;
class QTextLayout;

// A caption decoded from code page 932 and laid out once, for a label or a
// button to draw as often as it is painted. The rules of the captions:
// "\r\n", "\n" and "\r" start a new line; a tab moves to the next stop of
// 8 average character widths; "&&" shows one "&", and a single "&" is not
// shown and underlines the character after it. Lines are the character
// height apart.
class CaptionLayout {
public:
    // wrapWidth < 0: lines are not wrapped. singleLine: line breaks are
    // dropped and the caption is one line.
    CaptionLayout(const AnsiString& caption, const TFont& font, int wrapWidth, bool singleLine);
    ~CaptionLayout();
    CaptionLayout(const CaptionLayout&) = delete;
    CaptionLayout& operator=(const CaptionLayout&) = delete;

    // The width of the longest line and the height of all lines.
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Draws the caption in its font's colour with its top left corner at (x, y).
    void Draw(QPainter& painter, int x, int y) const;

private:
    std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
    std::vector<QRect> underlines_;  // under the characters after a single "&"
    QColor color_;
    int width_ = 0;
    int height_ = 0;
};
