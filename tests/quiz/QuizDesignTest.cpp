// The quiz screen's design, loaded against a form that only declares the
// screen's members: a slip in the design fails here, and so does its look
// at construction.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "DesignTesting.h"
#include "ScreenPixels.h"
#include "kMainDesign.h"
#include "quiz/Main.h"
#include "platform/db/TTable.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TImageList.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TPaintBox.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/forms/TTimer.h"
#include "resources/RegisterPictures.h"

namespace {
const QColor kFace(240, 240, 240);

class QuizDesign : public TMainFormControls {
public:
    QuizDesign() : TMainFormControls(nullptr) {
        BindMainDesign(*this, [](const char* name, auto) { return RecordEvent(name); },
                      [this](std::initializer_list<DesignBinding> bindings) { LoadDesign(kMainDesign, bindings); });
    }
};


class QuizDesignTest : public testing::Test {
protected:
    void SetUp() override {
        RecordedEvents().clear();
        RegisterPictures();
    }
};
}  // namespace

TEST_F(QuizDesignTest, QuizScreenHasItsControlsWhereTheDesignPutsThem) {
    QuizDesign form;
    EXPECT_EQ(form.Name, AnsiString("MainForm"));
    EXPECT_EQ(form.ClientWidth(), 777);
    EXPECT_EQ(form.ClientHeight(), 596);
    EXPECT_EQ(form.Color(), clBtnFace);
    EXPECT_EQ(Bounds(form.BackImage), QRect(0, 0, 777, 595));
    EXPECT_EQ(Bounds(form.CloseImage), QRect(752, 4, 19, 17));
    EXPECT_EQ(Bounds(form.StrLabel), QRect(48, 48, 681, 281));
    EXPECT_EQ(Bounds(form.LimitImage), QRect(112, 352, 48, 73));
    EXPECT_EQ(form.Label1->Left(), 56);
    EXPECT_EQ(form.Label1->Top() + form.Label1->Height(), 424) << "the words end level with the digit";
    EXPECT_EQ(form.Label2->Left(), 160);
    EXPECT_EQ(form.Label2->Top() + form.Label2->Height(), 424);
    const TSpeedButton* buttons[] = {form.SpeedButton1, form.SpeedButton2, form.SpeedButton3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Bounds(buttons[i]), QRect(29, 456 + 32 * i, 720, 32));
        EXPECT_EQ(buttons[i]->Tag, i);
        EXPECT_EQ(buttons[i]->Margin(), 0);
        EXPECT_TRUE(buttons[i]->Caption().IsEmpty());
        EXPECT_EQ(buttons[i]->Font(), (TFont{"ＭＳ Ｐゴシック", 16, clBlue, fsBold}));
    }
    EXPECT_EQ(form.StrLabel->Caption(), AnsiString("StrLabel"));
    EXPECT_EQ(form.StrLabel->Font(), (TFont{"ＭＳ Ｐゴシック", 24, clWhite, fsBold}));
    EXPECT_FALSE(form.StrLabel->Transparent());
    EXPECT_TRUE(form.StrLabel->WordWrap());
    EXPECT_EQ(form.Label1->Font(), (TFont{"ＭＳ Ｐゴシック", 32, clWhite, 0}));
    EXPECT_TRUE(form.Label1->Transparent());
    EXPECT_FALSE(form.LimitImage->HasPicture());
    EXPECT_EQ(form.LimitImageList->Count(), 10);
    EXPECT_EQ(form.LimitImageList->Width(), 48);
    EXPECT_EQ(form.LimitImageList->Height(), 73);
    for (const TTimer* timer : {form.LimitTimer, form.WaitTimer}) {
        EXPECT_FALSE(timer->Enabled());
        EXPECT_EQ(timer->Interval(), 1000);
    }
    EXPECT_EQ(form.Table->Name, AnsiString("Table"));
}

TEST_F(QuizDesignTest, QuizScreenLooksAsDesignedAtConstruction) {
    QuizDesign form;
    const QImage grab = GrabForm(form);
    for (const QPoint corner : {QPoint(16, 27), QPoint(758, 27), QPoint(16, 427), QPoint(758, 427), QPoint(387, 227)})
        EXPECT_EQ(grab.pixelColor(corner), QColor(Qt::black)) << corner.x() << "," << corner.y();
    EXPECT_EQ(grab.pixelColor(728, 328), QColor(Qt::black)) << "the question's fill";
    EXPECT_EQ(CountPixels(grab, QRect(0, 595, 777, 1), [](QColor c) { return c == kFace; }), 777);
    EXPECT_GT(CountPixels(grab, QRect(48, 48, 200, 24), [](QColor c) { return qGray(c.rgb()) > 200; }), 100)
        << "the caption is written in white";
    EXPECT_GT(CountPixels(grab, QRect(56, 392, 55, 32), [](QColor c) { return qGray(c.rgb()) > 200; }), 50);

    form.LimitImageList->Draw(form.LimitImage->Canvas(), 0, 0, 8);
    const QImage digit = GrabForm(form);
    EXPECT_GT(CountPixels(digit, Bounds(form.LimitImage), [](QColor c) { return c == QColor(236, 152, 0); }), 300);
}

TEST_F(QuizDesignTest, QuizScreenTakesClicksOnlyOnTheAnswersAndTheCloseBox) {
    QuizDesign form;
    form.Show();
    QWidget* widget = FormWidget(form);
    for (const QPoint at : {QPoint(300, 100), QPoint(130, 380), QPoint(70, 410), QPoint(5, 590), QPoint(760, 12),
                            QPoint(400, 500), QPoint(40, 540)})
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    EXPECT_EQ(RecordedEvents(), (std::vector<std::string>{"CloseImageClick CloseImage", "SpeedButton1Click SpeedButton2",
                                               "SpeedButton1Click SpeedButton3"}));
    form.Close();
}

