// Labels: fill, transparency, wrapping and the cut at the bottom edge, line
// breaks and tabs, the accelerator prefix.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "FormSupport.h"
#include "platform/forms/Font.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"
#include "platform/text/CodePage.h"

namespace {
const QColor kFace(240, 240, 240);

AnsiString Sjis(std::string_view utf8) {
    std::string bytes;
    EXPECT_TRUE(Utf8ToShiftJis(utf8, bytes));
    return AnsiString(bytes);
}

// A form holding one label at (10, 10) with the given properties.
struct LabelForm {
    explicit LabelForm(std::string_view properties, int width = 200, int height = 100)
        : form(FormDesign("  object Label: TLabel\n    Left = 10\n    Top = 10\n" + std::string(properties) + "  end\n",
                          width, height),
               {Bind("Label", label)}) {}
    TLabel* label = nullptr;
    DesignedForm form;
};

int Bright(const QImage& image, const QRect& rect) {
    return CountPixels(image, rect, [](QColor c) { return qGray(c.rgb()) > 128; });
}

// The text drawn the plain way, with no prefix rule, where a label at (0, 0)
// puts it.
QImage PlainText(const QString& text, const TFont& font, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kFace);
    QPainter painter(&image);
    painter.setFont(ToQFont(font));
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, BaselineOffset(font)), text);
    return image;
}
}  // namespace

TEST(Label, OpaqueLabelFillsItsRectAndDrawsBoldWhiteTextInside) {
    const char* look =
        "    AutoSize = false\n    Width = 120\n    Height = 40\n    Color = clBlack\n    Caption = \"BOLD\"\n"
        "    Font.Height = 24\n    Font.Color = clWhite\n";
    LabelForm bold(std::string(look) + "    Font.Style = [fsBold]\n");
    LabelForm regular(look);
    const QImage image = GrabForm(bold.form);
    const QRect inside(10, 10, 120, 40);

    EXPECT_EQ(CountPixels(image, inside, [](QColor c) { return c.red() != c.green() || c.green() != c.blue(); }), 0);
    EXPECT_EQ(image.pixelColor(129, 49), QColor(Qt::black));  // the far corner is fill
    EXPECT_EQ(image.pixelColor(9, 9), kFace);
    EXPECT_EQ(image.pixelColor(130, 50), kFace);
    const int boldInk = Bright(image, inside);
    const int regularInk = Bright(GrabForm(regular.form), inside);
    EXPECT_GT(regularInk, 50);
    EXPECT_GT(boldInk, regularInk * 6 / 5) << "bold must draw visibly heavier strokes";
}

TEST(Label, TransparentLabelDrawsOnlyItsText) {
    QImage red(60, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    AddTestPicture("red60x40", red);
    TImage* image = nullptr;
    TLabel* label = nullptr;
    DesignedForm form(FormDesign("  object Back: TImage\n    Picture = \"test/red60x40\"\n    AutoSize = true\n  end\n"
                                 "  object Label: TLabel\n    Transparent = true\n    Caption = \"Ab\"\n"
                                 "    Font.Height = 20\n  end\n"),
                      {Bind("Back", image), Bind("Label", label)});
    const QImage grab = GrabForm(form);
    const QRect text(0, 0, label->Width(), label->Height());
    const int red_ = CountPixels(grab, text, [](QColor c) { return c == QColor(Qt::red); });
    const int ink = CountPixels(grab, text, IsDark);
    EXPECT_GT(ink, 20);
    EXPECT_EQ(red_ + CountPixels(grab, text, [](QColor c) { return c != QColor(Qt::red); }), text.width() * text.height());
    EXPECT_GT(red_, text.width() * text.height() / 2) << "the picture shows between the letters";
}

TEST(Label, AutoSizeTakesTheWidthOfTheLongestLineAndTheHeightOfItsLines) {
    LabelForm form("    Caption = \"A\\r\\nlonger line\\nC\\rD\"\n    Font.Height = 16\n");
    const QFontMetrics metrics(ToQFont(form.label->Font()));
    EXPECT_EQ(form.label->Height(), 4 * 16);
    EXPECT_NEAR(form.label->Width(), metrics.horizontalAdvance(QStringLiteral("longer line")), 1);

    const QImage image = GrabForm(form.form);
    for (int line = 0; line < 4; ++line)
        EXPECT_GT(CountPixels(image, QRect(10, 10 + 16 * line, form.label->Width(), 16), IsDark), 5) << "line " << line;

    form.label->SetCaption("");
    EXPECT_EQ(form.label->Width(), 0);
    EXPECT_EQ(form.label->Height(), 16) << "an empty caption still has one line";
}

TEST(Label, TabsMoveToStopsOfEightAverageCharacters) {
    LabelForm form("    Caption = \"a\\tb\"\n    Font.Height = 16\n");
    const QFontMetrics metrics(ToQFont(form.label->Font()));
    const int stop = 8 * metrics.averageCharWidth();
    EXPECT_NEAR(form.label->Width(), stop + metrics.horizontalAdvance(QLatin1Char('b')), 1);
}

TEST(Label, WordWrapBreaksAtTheWidthAndCutsLinesAtTheBottomEdge) {
    // 2.5 lines of room: the third line is cut in its middle.
    LabelForm form(
        "    AutoSize = false\n    WordWrap = true\n    Transparent = true\n    Width = 100\n    Height = 30\n"
        "    Font.Height = 12\n    Caption = \"" +
        std::string("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも") + "\"\n");
    const QImage image = GrabForm(form.form);
    EXPECT_GT(CountPixels(image, QRect(10, 10, 100, 12), IsDark), 20);
    EXPECT_GT(CountPixels(image, QRect(10, 22, 100, 12), IsDark), 20);
    EXPECT_GT(CountPixels(image, QRect(10, 34, 100, 6), IsDark), 5) << "the top of the third line shows";
    EXPECT_EQ(CountPixels(image, QRect(10, 40, 100, 60), IsDark), 0) << "nothing below the bottom edge";
    EXPECT_EQ(CountPixels(image, QRect(110, 0, 90, 100), IsDark), 0) << "nothing right of the width";

    form.label->SetAutoSize(true);
    EXPECT_EQ(form.label->Width(), 100) << "a wrapping label keeps its width";
    EXPECT_GE(form.label->Height(), 4 * 12);
    EXPECT_EQ(form.label->Height() % 12, 0);
}

TEST(Label, SinglePrefixUnderlinesTheNextCharacterAndIsNotShown) {
    LabelForm form("    Caption = \"&Ab\"\n    Font.Height = 24\n", 200, 100);
    const TFont& font = form.label->Font();
    const QImage grab = GrabForm(form.form).copy(10, 10, 60, 30);
    const QImage plain = PlainText(QStringLiteral("Ab"), font, grab.size());
    const int aWidth = QFontMetrics(ToQFont(font)).horizontalAdvance(QLatin1Char('A'));

    int differing = 0;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x) {
            if (grab.pixel(x, y) == plain.pixel(x, y)) continue;
            ++differing;
            EXPECT_GT(y, BaselineOffset(font) - 1) << "only the underline differs, below the baseline";
            EXPECT_LE(x, aWidth + 1) << "the underline lies under the A only";
        }
    EXPECT_GE(differing, aWidth - 2) << "the A is underlined";
}

TEST(Label, DoublePrefixShowsOneAmpersand) {
    LabelForm form("    Caption = \"A&&B\"\n    Font.Height = 24\n");
    const QImage grab = GrabForm(form.form).copy(10, 10, 80, 30);
    EXPECT_EQ(grab, PlainText(QStringLiteral("A&B"), form.label->Font(), grab.size()));
}

TEST(Label, DecodesCodePage932Captions) {
    LabelForm form("    Font.Height = 16\n");
    form.label->SetCaption(Sjis("総評"));
    EXPECT_NEAR(form.label->Width(), QFontMetrics(ToQFont(form.label->Font())).horizontalAdvance(QStringLiteral("総評")),
                1);
}
