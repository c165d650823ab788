// Captions laid out only as far as they can be seen: what shows is what the
// whole caption's layout shows, however long the caption.

#include <gtest/gtest.h>

#include <string>

#include <QImage>
#include <QPainter>

#include "FormSupport.h"
#include "platform/forms/CaptionLayout.h"
#include "platform/text/CodePage.h"

namespace {
TFont BoldFont(int height) {
    TFont font;
    font.Height = height;
    font.Style = fsBold;
    font.Color = clWhite;
    return font;
}

QImage Drawn(const CaptionLayout& layout, QSize area) {
    QImage image(area, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    layout.Draw(painter, 0, 0);
    return image;
}

std::string Sjis(std::string_view utf8) {
    std::string bytes;
    EXPECT_TRUE(Utf8ToShiftJis(utf8, bytes));
    return bytes;
}

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

struct Place {
    const char* what;
    int wrapWidth;
    bool singleLine;
    QSize visible;
    int fontHeight;
};
// The question label, an answer button and an unwrapped label.
const Place kQuestion{"question", 681, false, {681, 281}, 24};
const Place kButton{"button", -1, true, {720, 32}, 16};
const Place kLines{"unwrapped lines", -1, false, {300, 100}, 16};

TEST(CaptionLayout, ShowsInItsAreaWhatTheWholeCaptionShows) {
    const std::string kana = Sjis("あいうえおかきくけこさしすせそ、たちつてと。");
    const struct {
        const char* what;
        std::string caption;
    } captions[] = {
        {"short", "Short question"},
        {"long Japanese", Repeated(kana, 400)},
        {"a cut inside a double-byte character", "x" + Repeated(Sjis("あ"), 6000)},
        {"one long word", std::string(20000, 'W')},
        {"many short lines", Repeated("line\r\n", 300)},
        {"long lines", Repeated(std::string(3000, 'i') + "\n", 40)},
        {"tabs and prefixes", Repeated("a\tb&c&&d ", 3000)},
        {"words", Repeated("lorem ipsum dolor ", 2000)},
    };
    for (const Place& place : {kQuestion, kButton, kLines}) {
        for (const auto& c : captions) {
            SCOPED_TRACE(std::string(place.what) + ", " + c.what);
            const AnsiString caption(c.caption);
            const TFont font = BoldFont(place.fontHeight);
            const CaptionLayout whole(caption, font, place.wrapWidth, place.singleLine);
            const CaptionLayout seen(caption, font, place.wrapWidth, place.singleLine, place.visible);
            EXPECT_TRUE(Drawn(seen, place.visible) == Drawn(whole, place.visible));
            EXPECT_FALSE(whole.Cut());
            if (!seen.Cut()) {
                EXPECT_EQ(seen.Width(), whole.Width());
                EXPECT_EQ(seen.Height(), whole.Height());
            }
            if (c.caption.size() < 100) EXPECT_FALSE(seen.Cut());
            if (c.caption.size() > 9000) EXPECT_TRUE(seen.Cut()) << "a caption far larger than its place is cut";
        }
    }
}

// What is laid out of a caption does not grow with the caption: 20 MB give
// the layout that their first 40 KB give.
TEST(CaptionLayout, AHugeCaptionIsLaidOutOnlyAsFarAsItShows) {
    const std::string piece = Sjis("長い問題文");
    const AnsiString huge(Repeated(piece, 2'000'000));
    const AnsiString start(Repeated(piece, 4'000));
    for (const Place& place : {kQuestion, kButton, kLines}) {
        SCOPED_TRACE(place.what);
        const TFont font = BoldFont(place.fontHeight);
        const CaptionLayout seen(huge, font, place.wrapWidth, place.singleLine, place.visible);
        const CaptionLayout seenOfStart(start, font, place.wrapWidth, place.singleLine, place.visible);
        EXPECT_TRUE(seen.Cut());
        EXPECT_EQ(seen.Width(), seenOfStart.Width());
        EXPECT_EQ(seen.Height(), seenOfStart.Height());
        const QImage image = Drawn(seen, place.visible);
        EXPECT_TRUE(image == Drawn(seenOfStart, place.visible));
        EXPECT_GT(CountPixels(image, image.rect(), [](QColor c) { return qGray(c.rgb()) > 128; }), 500)
            << "the text is drawn";
    }
}
}  // namespace
