// Speed buttons: no frame at rest, the raised edge while hovered, the sunken
// edge and the one-pixel shift while held, the caption's place and its cut.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "FormSupport.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TSpeedButton.h"

namespace {
const QColor kFace(240, 240, 240);
const QColor kLight(255, 255, 255);
const QColor kDark(160, 160, 160);
const QRect kButton(20, 10, 150, 32);

struct ButtonForm {
    explicit ButtonForm(std::string_view properties)
        : form(FormDesign("  object Button: TSpeedButton\n    Left = 20\n    Top = 10\n    Width = 150\n    Height = 32\n"
                          "    OnClick = ButtonClick\n" +
                              std::string(properties) + "  end\n",
                          200, 60),
               {Bind("Button", button), Handler("ButtonClick", [this](TObject* sender) {
                    EXPECT_EQ(sender, button);
                    ++clicks;
                })}) {
        form.Show();
        QTest::mouseMove(FormWidget(form), QPoint(5, 5));
    }
    ~ButtonForm() { QTest::mouseMove(FormWidget(form), QPoint(5, 5)); }
    QWidget* Widget() { return FormWidget(form); }

    TSpeedButton* button = nullptr;
    int clicks = 0;
    DesignedForm form;
};

// The four edges of the button's rectangle, each all one colour.
struct Edges {
    QColor top, left, bottom, right;
    bool uniform = true;
};

Edges EdgesOf(const QImage& image, const QRect& r) {
    Edges edges{image.pixelColor(r.left() + 1, r.top()), image.pixelColor(r.left(), r.top() + 1),
                image.pixelColor(r.left() + 1, r.bottom()), image.pixelColor(r.right(), r.top() + 1)};
    for (int x = r.left() + 1; x < r.right(); ++x)
        edges.uniform &= image.pixelColor(x, r.top()) == edges.top && image.pixelColor(x, r.bottom()) == edges.bottom;
    for (int y = r.top() + 1; y < r.bottom(); ++y)
        edges.uniform &= image.pixelColor(r.left(), y) == edges.left && image.pixelColor(r.right(), y) == edges.right;
    return edges;
}

bool IsBlue(QColor c) { return c.blue() > 128 && c.red() < 100 && c.green() < 100; }
}  // namespace

TEST(SpeedButton, RaisedEdgeOnlyWhileTheMouseIsOver) {
    ButtonForm form("    Caption = \"Answer\"\n");
    Edges edges = EdgesOf(GrabForm(form.form), kButton);
    EXPECT_EQ(edges.top, kFace);
    EXPECT_EQ(edges.bottom, kFace);

    QTest::mouseMove(form.Widget(), QPoint(60, 20));
    edges = EdgesOf(GrabForm(form.form), kButton);
    EXPECT_TRUE(edges.uniform);
    EXPECT_EQ(edges.top, kLight);
    EXPECT_EQ(edges.left, kLight);
    EXPECT_EQ(edges.bottom, kDark);
    EXPECT_EQ(edges.right, kDark);

    QTest::mouseMove(form.Widget(), QPoint(190, 55));
    edges = EdgesOf(GrabForm(form.form), kButton);
    EXPECT_EQ(edges.top, kFace);
    EXPECT_EQ(edges.right, kFace);
    EXPECT_EQ(form.clicks, 0);
}

TEST(SpeedButton, HeldButtonIsSunkenWithItsCaptionOnePixelRightAndDown) {
    ButtonForm form("    Caption = \"Answer\"\n    Margin = 0\n    Font.Color = clBlue\n    Font.Style = [fsBold]\n");
    QTest::mouseMove(form.Widget(), QPoint(60, 20));
    const QImage hovered = GrabForm(form.form);
    QTest::mousePress(form.Widget(), Qt::LeftButton, {}, QPoint(60, 20));
    const QImage held = GrabForm(form.form);

    const Edges edges = EdgesOf(held, kButton);
    EXPECT_TRUE(edges.uniform);
    EXPECT_EQ(edges.top, kDark);
    EXPECT_EQ(edges.left, kDark);
    EXPECT_EQ(edges.bottom, kLight);
    EXPECT_EQ(edges.right, kLight);
    const QRect inside = kButton.adjusted(1, 1, -2, -2);
    EXPECT_EQ(held.copy(inside.translated(1, 1)), hovered.copy(inside));
    EXPECT_GT(CountPixels(held, inside, IsBlue), 20);
    EXPECT_EQ(form.clicks, 0) << "the click comes with the release";

    QTest::mouseRelease(form.Widget(), Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(EdgesOf(GrabForm(form.form), kButton).top, kLight) << "raised again while the mouse stays";
}

TEST(SpeedButton, ReleasingElsewhereIsNoClick) {
    ButtonForm form("    Caption = \"Answer\"\n");
    QTest::mousePress(form.Widget(), Qt::LeftButton, {}, QPoint(60, 20));
    QTest::mouseMove(form.Widget(), QPoint(190, 55));
    EXPECT_EQ(EdgesOf(GrabForm(form.form), kButton).top, kFace) << "neither edge once the mouse has left";
    QTest::mouseRelease(form.Widget(), Qt::LeftButton, {}, QPoint(190, 55));
    EXPECT_EQ(form.clicks, 0);
}

TEST(SpeedButton, CaptionStartsInsideTheFrameCentredVerticallyAndIsCutAtTheRightEdge) {
    ButtonForm form("    Margin = 0\n    Font.Height = 16\n    Font.Color = clBlue\n    Font.Style = [fsBold]\n");
    form.button->SetCaption(AnsiString(std::string(60, 'W')));
    const QImage image = GrabForm(form.form);

    int left = image.width(), top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsBlue(image.pixelColor(x, y))) {
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GE(left, kButton.left() + 1);
    EXPECT_LE(left, kButton.left() + 2);
    // The 16-pixel line lies from y = 8 to 23 of the button.
    EXPECT_GE(top, kButton.top() + 8);
    EXPECT_LE(bottom, kButton.top() + 23);
    EXPECT_GT(CountPixels(image, QRect(kButton.right() - 10, kButton.top(), 10, 32), IsBlue), 5);
    EXPECT_EQ(CountPixels(image, QRect(kButton.right() + 1, 0, 200 - kButton.right() - 1, 60), IsBlue), 0);
}

TEST(SpeedButton, GlyphDrawsOnePixelInAndMovesWhileHeld) {
    QImage green(148, 30, QImage::Format_RGB32);
    green.fill(Qt::green);
    AddTestPicture("green148x30", green);
    // 150 x 32 with a 148 x 30 picture: centred, it lies one pixel in.
    ButtonForm form("    Glyph = \"test/green148x30\"\n");
    EXPECT_EQ(GrabForm(form.form).pixelColor(21, 11), QColor(Qt::green));
    EXPECT_EQ(GrabForm(form.form).pixelColor(168, 40), QColor(Qt::green));
    QTest::mousePress(form.Widget(), Qt::LeftButton, {}, QPoint(60, 20));
    const QImage held = GrabForm(form.form);
    EXPECT_NE(held.pixelColor(21, 11), QColor(Qt::green));
    EXPECT_EQ(held.pixelColor(22, 12), QColor(Qt::green));
    EXPECT_EQ(held.pixelColor(169, 41), kLight) << "the edge lies over the shifted picture";
    QTest::mouseRelease(form.Widget(), Qt::LeftButton, {}, QPoint(60, 20));
}
