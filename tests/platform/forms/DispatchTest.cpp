// The dispatch: an Exception from a handler is shown once in the error box
// and the program goes on; the error box's text rule.

#include <gtest/gtest.h>

#include <stdexcept>

#include <QApplication>
#include <QtTest/QTest>

#include "FormSupport.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TPaintBox.h"
#include "platform/forms/TTimer.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
class TitleScope {
public:
    TitleScope() : before_(Application->Title()) { Application->SetTitle("Velquora"); }
    ~TitleScope() { Application->SetTitle(before_); }

private:
    AnsiString before_;
};

struct ClickForm {
    ClickForm()
        : form(FormDesign("  object Box: TPaintBox\n    Width = 10\n    Height = 10\n    OnClick = BoxClick\n  end\n"),
               {Bind("Box", box), Handler("BoxClick", [this](TObject*) {
                    ++started;
                    if (fail) throw ETestError(Format("問題があります"));
                    ++finished;
                })}) {}
    TPaintBox* box = nullptr;
    bool fail = true;
    int started = 0;
    int finished = 0;
    DesignedForm form;
};
}  // namespace

TEST(Dispatch, ErrorFromAClickIsShownOnceAndTheRestOfTheHandlerSkipped) {
    TitleScope title;
    ErrorBoxRecorder boxes;
    ClickForm form;
    form.box->Click();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "問題があります.");
    EXPECT_EQ(boxes.captions[0], "Velquora");
    EXPECT_EQ(form.finished, 0);

    form.fail = false;
    form.box->Click();
    EXPECT_EQ(form.started, 2);
    EXPECT_EQ(form.finished, 1) << "the program goes on";
    EXPECT_EQ(boxes.texts.size(), 1u);
}

TEST(Dispatch, MouseClickGoesThroughTheDispatchToo) {
    ErrorBoxRecorder boxes;
    ClickForm form;
    form.form.Show();
    QTest::mouseClick(FormWidget(form.form), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form.started, 1);
    EXPECT_EQ(boxes.texts.size(), 1u);
}

TEST(Dispatch, OtherErrorsAreNotCaught) {
    ErrorBoxRecorder boxes;
    TPaintBox box(nullptr);
    box.OnClick = [](TObject*) { throw std::runtime_error("not ours"); };
    EXPECT_THROW(box.Click(), std::runtime_error);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST(Dispatch, ErrorFromATimerTickIsShownAndTheTimerGoesOn) {
    ErrorBoxRecorder boxes;
    TTimer timer(nullptr);
    timer.SetInterval(20);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        throw EConvertError(Format("'x' は整数ではありません"));
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 3000));
    timer.SetEnabled(false);
    ASSERT_EQ(boxes.texts.size(), static_cast<std::size_t>(ticks));
    EXPECT_EQ(boxes.texts[0], "'x' は整数ではありません.");
}

TEST(Dispatch, ErrorFromAPaintIsShownAfterThePaintAndNotStacked) {
    ErrorBoxRecorder boxes;
    TPaintBox* box = nullptr;
    DesignedForm form(FormDesign("  object Box: TPaintBox\n    Width = 10\n    Height = 10\n    OnPaint = BoxPaint\n  end\n"),
                      {Bind("Box", box), Handler("BoxPaint", [](TObject*) { throw ETestError(Format("描けません")); })});
    GrabForm(form);
    GrabForm(form);
    EXPECT_TRUE(boxes.texts.empty()) << "no box opens inside a paint";
    QApplication::processEvents();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "描けません.");
    GrabForm(form);
    QApplication::processEvents();
    EXPECT_EQ(boxes.texts.size(), 2u) << "the next failing paint is shown again";
}

TEST(ShowException, AppendsAFullStopAfterALastByteThatSortsAfterIt) {
    struct Case {
        const char* message;  // UTF-8, made code page 932 for the error
        const char* shown;
    };
    const Case cases[] = {
        {"abc", "abc."},   {"abc.", "abc."}, {"ab,", "ab,"}, {"ab-", "ab-"},
        {"ab/", "ab/."},   {"", ""},
        {"テスト", "テスト."},  // ends in a double-byte character
        {"表", "表."},          // whose trail byte, 0x5C, is below 0x80
    };
    ErrorBoxRecorder boxes;
    for (const Case& c : cases) Application->ShowException(Exception(Format(c.message)));
    ASSERT_EQ(boxes.texts.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(boxes.texts[i], cases[i].shown) << cases[i].message;
}
