#include "CaptionLayout.h"

#include <algorithm>
#include <cmath>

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

QStringList SplitLines(const QString& text) {
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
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

CaptionLayout::CaptionLayout(const AnsiString& caption, const TFont& font, int wrapWidth, bool singleLine)
    : color_(ToQColor(font.Color)) {
    QString text = QString::fromStdString(ShiftJisToUtf8(caption.View()));
    if (singleLine) text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));

    const QFont qfont = ToQFont(font);
    const QFontMetrics metrics(qfont);
    const int lineHeight = std::max(font.Height, 1);
    const int baseline = BaselineOffset(font);
    const bool wrap = wrapWidth >= 0;

    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setTabStopDistance(8.0 * metrics.averageCharWidth());

    for (const QString& line : SplitLines(text)) {
        Paragraph paragraph = StripPrefixes(line);
        auto layout = std::make_unique<QTextLayout>(paragraph.text, qfont);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        int lines = 0;
        for (QTextLine textLine = layout->createLine(); textLine.isValid(); textLine = layout->createLine()) {
            textLine.setLineWidth(wrap ? wrapWidth : 1 << 20);
            // Every line has the same baseline within its height, whatever
            // fallback font a character of it needed.
            textLine.setPosition(QPointF(0, height_ + baseline - textLine.ascent()));
            width_ = std::max(width_, static_cast<int>(std::ceil(textLine.naturalTextWidth())));
            height_ += lineHeight;
            ++lines;
        }
        layout->endLayout();
        if (lines == 0) height_ += lineHeight;  // an empty line still takes its height
        for (const Paragraph::Range& range : paragraph.underlined) {
            // Drawn by hand: the font's own underline position lies below
            // the character height, which is the whole line here.
            const QTextLine textLine = layout->lineForTextPosition(range.start);
            if (!textLine.isValid()) continue;
            const int lineTop = static_cast<int>(std::lround(textLine.y() + textLine.ascent())) - baseline;
            const int thickness = std::max(1, metrics.lineWidth());
            const int below = std::min(baseline + metrics.underlinePos(), lineHeight - thickness);
            const int left = static_cast<int>(std::floor(textLine.cursorToX(range.start)));
            const int right = static_cast<int>(std::ceil(textLine.cursorToX(range.start + range.length)));
            underlines_.emplace_back(left, lineTop + below, right - left, thickness);
        }
        paragraphs_.push_back(std::move(layout));
    }
}

CaptionLayout::~CaptionLayout() = default;

void CaptionLayout::Draw(QPainter& painter, int x, int y) const {
    painter.setPen(color_);
    for (const auto& paragraph : paragraphs_) paragraph->draw(&painter, QPointF(x, y));
    for (const QRect& underline : underlines_) painter.fillRect(underline.translated(x, y), color_);
}
