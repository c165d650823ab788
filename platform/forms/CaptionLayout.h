#pragma once

#include <climits>
#include <memory>
#include <string_view>
#include <vector>

#include <QColor>
#include <QRect>
#include <QSize>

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
//
// Only what can be seen is laid out: visible is the area, from the top left
// corner, that the caption is drawn into (a control clips it there). Lines
// that start below it, and the part of an unwrapped line right of it, are
// not laid out, so a caption of any length costs what fits. What is laid
// out is exactly what a layout of the whole caption would show there.
class CaptionLayout {
public:
    static constexpr QSize kWhole{INT_MAX, INT_MAX};

    // wrapWidth < 0: lines are not wrapped. singleLine: line breaks are
    // dropped and the caption is one line.
    CaptionLayout(const AnsiString& caption, const TFont& font, int wrapWidth, bool singleLine,
                  QSize visible = kWhole);
    ~CaptionLayout();
    CaptionLayout(const CaptionLayout&) = delete;
    CaptionLayout& operator=(const CaptionLayout&) = delete;

    // The width of the longest line and the height of all lines laid out.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Part of the caption lies outside the visible area and was not laid
    // out: Width or Height stops short of the whole caption's.
    bool Cut() const { return cut_; }

    // Draws the caption in its font's colour with its top left corner at (x, y).
    void Draw(QPainter& painter, int x, int y) const;

private:
    struct Setup;
    // Lays out the paragraph that starts rest (up to its line break, or all
    // of rest for a single line), as much of it as the visible area needs.
    // Returns the bytes of rest it covers, its line break excluded, or
    // std::string_view::npos when it was cut.
    std::size_t AddParagraph(std::string_view rest, const Setup& setup);

    std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
    std::vector<QRect> underlines_;  // under the characters after a single "&"
    QColor color_;
    int width_ = 0;
    int height_ = 0;
    bool cut_ = false;
};
