// The keyboard focus among a form's windowless controls: Tab order, the
// click of the focused control and of a shortcut key, and a focus ring
// drawn only once a key has been used.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QtTest/QTest>

#include "FormSupport.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TSpeedButton.h"

namespace {
const QColor kFace(240, 240, 240);
const QColor kRing(0, 0, 255);

// Two buttons that take the focus and one that does not, between them.
struct FocusForm {
    FocusForm()
        : form(FormDesign(Button("First", 10, "TabStop = true\n    ShortcutKey = \"a\"\n") +
                              Button("Between", 50, "") + Button("Second", 90, "TabStop = true\n"),
                          200, 130),
               {Bind("First", first), Bind("Between", between), Bind("Second", second),
                Handler("Clicked", [this](TObject* sender) {
                    clicked.push_back(static_cast<TComponent*>(sender)->Name.ToStdString());
                    sources.push_back(static_cast<TControl*>(sender)->ClickAction().source);
                })}) {
        form.Show();
    }
    static std::string Button(const char* name, int top, const char* more) {
        return std::string("  object ") + name + ": TSpeedButton\n    Left = 20\n    Top = " + std::to_string(top) +
               "\n    Width = 150\n    Height = 32\n    Font.Color = clBlue\n    " + more + "    OnClick = Clicked\n  end\n";
    }
    void Key(Qt::Key key, const QString& text = {}, bool repeated = false) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text, repeated);
        QCoreApplication::sendEvent(FormWidget(form), &event);
    }

    TSpeedButton* first = nullptr;
    TSpeedButton* between = nullptr;
    TSpeedButton* second = nullptr;
    std::vector<std::string> clicked;
    std::vector<TInputSource> sources;
    DesignedForm form;
};

// Whether the two-pixel ring, in the caption's colour and two pixels in,
// frames the button whose top is given.
bool RingAround(const QImage& image, int top) {
    const QRect ring(22, top + 2, 146, 28);
    for (int x = ring.left(); x <= ring.right(); ++x)
        for (const int y : {ring.top(), ring.top() + 1, ring.bottom() - 1, ring.bottom()})
            if (image.pixelColor(x, y) != kRing) return false;
    for (int y = ring.top(); y <= ring.bottom(); ++y)
        for (const int x : {ring.left(), ring.left() + 1, ring.right() - 1, ring.right()})
            if (image.pixelColor(x, y) != kRing) return false;
    return true;
}
}  // namespace

TEST(Focus, TheFirstControlThatTakesItHasTheFocusAndTabSkipsTheOthers) {
    FocusForm f;
    EXPECT_EQ(f.form.FocusedControl(), f.first);
    struct Step {
        Qt::Key key;
        TSpeedButton* FocusForm::*focused;
    } steps[] = {{Qt::Key_Tab, &FocusForm::second}, {Qt::Key_Tab, &FocusForm::first},
                 {Qt::Key_Backtab, &FocusForm::second}, {Qt::Key_Up, &FocusForm::first},
                 {Qt::Key_Down, &FocusForm::second}, {Qt::Key_Right, &FocusForm::first},
                 {Qt::Key_Left, &FocusForm::second}};
    for (const Step& step : steps) {
        f.Key(step.key);
        EXPECT_EQ(f.form.FocusedControl(), f.*step.focused) << step.key;
    }
    EXPECT_TRUE(f.clicked.empty());
}

TEST(Focus, SpaceAndEnterClickTheFocusedControlAndAShortcutItsOwnOnce) {
    FocusForm f;
    f.Key(Qt::Key_Tab);
    f.Key(Qt::Key_Space);
    f.Key(Qt::Key_Return);
    f.Key(Qt::Key_A, "a");  // the first button's, wherever the focus is
    f.Key(Qt::Key_B, "b");
    f.Key(Qt::Key_A, "a", true);
    EXPECT_EQ(f.clicked, (std::vector<std::string>{"Second", "Second", "First", "First"}));
    EXPECT_EQ(f.sources, std::vector<TInputSource>(4, TInputSource::Key));
    EXPECT_TRUE(f.first->ClickAction().repeated) << "the handler tells a held key";
}

TEST(Focus, TheRingShowsOnlyAfterAKeyAndGoesWithTheMouse) {
    FocusForm f;
    const QImage untouched = GrabForm(f.form);
    EXPECT_FALSE(RingAround(untouched, 10));
    EXPECT_EQ(untouched.pixelColor(22, 12), kFace) << "a taker of the mouse sees no ring";

    f.Key(Qt::Key_Tab);
    const QImage tabbed = GrabForm(f.form);
    EXPECT_FALSE(RingAround(tabbed, 10));
    EXPECT_TRUE(RingAround(tabbed, 90));
    // Nothing else changed: the ring's rows and columns aside, the form is as it was.
    QImage withoutRing = tabbed;
    for (int y = 90; y < 122; ++y)
        for (int x = 20; x < 170; ++x)
            if (x < 24 || x > 165 || y < 94 || y > 117) withoutRing.setPixelColor(x, y, untouched.pixelColor(x, y));
    EXPECT_EQ(withoutRing, untouched);

    QTest::mousePress(FormWidget(f.form), Qt::LeftButton, {}, QPoint(190, 125));
    QTest::mouseRelease(FormWidget(f.form), Qt::LeftButton, {}, QPoint(190, 125));
    EXPECT_EQ(GrabForm(f.form), untouched) << "a mouse press hides the ring again";
    EXPECT_EQ(f.form.FocusedControl(), f.second);

    QTest::mouseClick(FormWidget(f.form), Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_EQ(f.form.FocusedControl(), f.first) << "a click gives its control the focus";
    EXPECT_EQ(f.sources.back(), TInputSource::Mouse);
}
