#include "CaptionLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include "platform/text/CodePage.h"

namespace {
struct Paragraph {
    QString text;
    struct Range {
        int start;
        int length;
    };
    std::vector<Range> underlined;
};

// The first bytes of a paragraph laid out when only part of it can be seen;
// more are taken, twice as many each time, until the visible part is whole.
constexpr std::size_t kFirstBytes = 4096;

// The offset of the first "\r" or "\n" in text, or npos. Neither byte is
// ever the second byte of a double-byte character.
std::size_t FindLineBreak(std::string_view text) {
    const void* lineFeed = std::memchr(text.data(), '\n', text.size());
    const std::size_t limit = lineFeed ? static_cast<const char*>(lineFeed) - text.data() : text.size();
    const void* carriageReturn = std::memchr(text.data(), '\r', limit);
    if (carriageReturn) return static_cast<const char*>(carriageReturn) - text.data();
    return lineFeed ? limit : std::string_view::npos;
}

// Applies the accelerator prefix rule to one line.
Paragraph StripPrefixes(const QString& line) {
    Paragraph paragraph;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('&')) {
            paragraph.text += line[i];
            continue;
        }
        if (i + 1 >= line.size()) break;  // a prefix with nothing after it shows nothing
        if (line[i + 1] == QLatin1Char('&')) {
            paragraph.text += QLatin1Char('&');
            ++i;
            continue;
        }
        const int length = line[i + 1].isHighSurrogate() && i + 2 < line.size() ? 2 : 1;
        paragraph.underlined.push_back({static_cast<int>(paragraph.text.size()), length});
    }
    return paragraph;
}
}  // namespace

struct CaptionLayout::Setup {
    QFont font;
    QTextOption option;
    int lineHeight;
    int baseline;
    int underlineThickness;
    int underlineBelow;
    int wrapWidth;  // < 0: not wrapped
    bool singleLine;
    QSize visible;
    // No paragraph takes more bytes than this: even at one pixel a
    // character, a double-byte one each, the visible lines hold no more.
    std::size_t byteLimit;
};

CaptionLayout::CaptionLayout(const AnsiString& caption, const TFont& font, int wrapWidth, bool singleLine,
                             QSize visible)
    : color_(ToQColor(font.Color)) {
    const QFont qfont = ToQFont(font);
    const QFontMetrics metrics(qfont);
    Setup setup{qfont, {}, std::max(font.Height, 1), BaselineOffset(font), std::max(1, metrics.lineWidth()), 0,
                wrapWidth, singleLine, visible, SIZE_MAX};
    setup.underlineBelow = std::min(setup.baseline + metrics.underlinePos(), setup.lineHeight - setup.underlineThickness);
    setup.option.setWrapMode(wrapWidth >= 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    setup.option.setTabStopDistance(8.0 * metrics.averageCharWidth());
    const std::uint64_t columns = wrapWidth >= 0 ? static_cast<std::uint64_t>(wrapWidth) : visible.width();
    if (visible.height() < INT_MAX && (wrapWidth >= 0 || visible.width() < INT_MAX)) {
        const std::uint64_t lines = visible.height() / setup.lineHeight + 1;
        setup.byteLimit = static_cast<std::size_t>(2 * std::max<std::uint64_t>(columns, 1) * lines + kFirstBytes);
    } else if (singleLine && visible.width() < INT_MAX) {
        setup.byteLimit = static_cast<std::size_t>(2 * std::max<std::uint64_t>(columns, 1) + kFirstBytes);
    }

    std::string_view rest = caption.View();
    for (;;) {
        if (height_ >= visible.height()) {
            cut_ = true;
            break;
        }
        const std::size_t length = AddParagraph(rest, setup);
        if (length == std::string_view::npos) {
            cut_ = true;
            break;
        }
        if (length == rest.size()) break;
        const bool crlf = rest[length] == '\r' && length + 1 < rest.size() && rest[length + 1] == '\n';
        rest.remove_prefix(length + (crlf ? 2 : 1));
    }
}

std::size_t CaptionLayout::AddParagraph(std::string_view rest, const Setup& setup) {
    const bool wrap = setup.wrapWidth >= 0;
    const bool bounded = setup.visible != kWhole;
    for (std::size_t budget = bounded ? kFirstBytes : rest.size();; budget = std::min(budget * 2, setup.byteLimit)) {
        std::string_view taken = rest.substr(0, std::min(budget, rest.size()));
        const std::size_t lineBreak = setup.singleLine ? std::string_view::npos : FindLineBreak(taken);
        const bool whole = lineBreak != std::string_view::npos || taken.size() == rest.size();
        if (lineBreak != std::string_view::npos) taken = taken.substr(0, lineBreak);

        QString text = QString::fromStdString(ShiftJisToUtf8(taken));
        if (setup.singleLine) text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        Paragraph paragraph = StripPrefixes(text);
        auto layout = std::make_unique<QTextLayout>(paragraph.text, setup.font);
        layout->setTextOption(setup.option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        int lines = 0;
        int width = width_;
        qreal lastWidth = 0;
        for (QTextLine textLine = layout->createLine(); textLine.isValid(); textLine = layout->createLine()) {
            textLine.setLineWidth(wrap ? setup.wrapWidth : 1 << 20);
            // Every line has the same baseline within its height, whatever
            // fallback font a character of it needed.
            textLine.setPosition(QPointF(0, height_ + lines * setup.lineHeight + setup.baseline - textLine.ascent()));
            lastWidth = textLine.naturalTextWidth();
            width = std::max(width, static_cast<int>(std::ceil(lastWidth)));
            ++lines;
        }
        layout->endLayout();

        // A paragraph laid out in part shows what the whole one would once
        // the line that holds its last byte lies outside the visible area:
        // the lines before it broke where they break in the whole text.
        const bool outside = wrap ? height_ + (lines - 1) * setup.lineHeight >= setup.visible.height()
                                  : lastWidth > setup.visible.width();
        if (!whole && !outside && budget < setup.byteLimit) continue;

        width_ = width;
        height_ += std::max(lines, 1) * setup.lineHeight;  // an empty line still takes its height
        for (const Paragraph::Range& range : paragraph.underlined) {
            // Drawn by hand: the font's own underline position lies below
            // the character height, which is the whole line here.
            const QTextLine textLine = layout->lineForTextPosition(range.start);
            if (!textLine.isValid()) continue;
            const int lineTop = static_cast<int>(std::lround(textLine.y() + textLine.ascent())) - setup.baseline;
            const int left = static_cast<int>(std::floor(textLine.cursorToX(range.start)));
            const int right = static_cast<int>(std::ceil(textLine.cursorToX(range.start + range.length)));
            underlines_.emplace_back(left, lineTop + setup.underlineBelow, right - left, setup.underlineThickness);
        }
        paragraphs_.push_back(std::move(layout));

        if (whole) return taken.size();
        // A line cut at the right leaves the lines under it to be seen.
        if (!wrap && !setup.singleLine) return FindLineBreak(rest);
        return std::string_view::npos;
    }
}

CaptionLayout::~CaptionLayout() = default;

void CaptionLayout::Draw(QPainter& painter, int x, int y) const {
    painter.setPen(color_);
    for (const auto& paragraph : paragraphs_) paragraph->draw(&painter, QPointF(x, y));
    for (const QRect& underline : underlines_) painter.fillRect(underline.translated(x, y), color_);
}
