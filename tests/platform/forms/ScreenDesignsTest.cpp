// Both screens' designs, loaded against forms that only declare the
// screens' members: a slip in a design fails here. With the program's
// pictures, the quiz screen's look at construction is checked too.

#include <gtest/gtest.h>

#include <QFile>
#include <QtTest/QTest>

#include "FormSupport.h"
#include "kEvaDesign.h"
#include "kMainDesign.h"
#include "platform/db/TTable.h"
#include "platform/forms/FormTesting.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TImageList.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TPaintBox.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/forms/TTimer.h"
#include "platform/text/CodePage.h"

namespace {
const QColor kFace(240, 240, 240);

std::vector<std::string> calls;
TNotifyEvent Record(const char* handler) {
    return [handler](TObject* sender) { calls.push_back(std::string(handler) + " " + ShiftJisToUtf8(static_cast<TComponent*>(sender)->Name.View())); };
}

class QuizDesign : public TForm {
public:
    TImage* BackImage = nullptr;
    TImage* CloseImage = nullptr;
    TLabel* StrLabel = nullptr;
    TImage* LimitImage = nullptr;
    TImageList* LimitImageList = nullptr;
    TTimer* LimitTimer = nullptr;
    TTable* Table = nullptr;
    TTimer* WaitTimer = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TSpeedButton* SpeedButton3 = nullptr;

    QuizDesign() : TForm(nullptr) {
        LoadDesign(kMainDesign,
                   {Bind("BackImage", BackImage), Bind("CloseImage", CloseImage), Bind("StrLabel", StrLabel),
                    Bind("LimitImage", LimitImage), Bind("LimitImageList", LimitImageList),
                    Bind("LimitTimer", LimitTimer), Bind("Table", Table), Bind("WaitTimer", WaitTimer),
                    Bind("Label1", Label1), Bind("Label2", Label2), Bind("SpeedButton1", SpeedButton1),
                    Bind("SpeedButton2", SpeedButton2), Bind("SpeedButton3", SpeedButton3),
                    Handler("LimitTimerTimer", Record("LimitTimerTimer")),
                    Handler("CloseImageClick", Record("CloseImageClick")),
                    Handler("WaitTimerTimer", Record("WaitTimerTimer")),
                    Handler("SpeedButton1Click", Record("SpeedButton1Click"))});
    }
};

class EvaDesign : public TForm {
public:
    TTable* Table = nullptr;
    TImage* Bar = nullptr;
    TPaintBox* Num13 = nullptr;
    TPaintBox* Num12 = nullptr;
    TPaintBox* Num11 = nullptr;
    TPaintBox* Num23 = nullptr;
    TPaintBox* Num22 = nullptr;
    TPaintBox* Num21 = nullptr;
    TPaintBox* Num33 = nullptr;
    TPaintBox* Num32 = nullptr;
    TPaintBox* Num31 = nullptr;
    TImage* Image = nullptr;
    TSpeedButton* CloseButton = nullptr;
    TLabel* EvaLabel = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TImageList* NumImageList = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TImage* Bar1 = nullptr;
    TImage* Bar2 = nullptr;
    TImage* Bar3 = nullptr;

    EvaDesign() : TForm(nullptr) {
        LoadDesign(kEvaDesign,
                   {Bind("Table", Table), Bind("Bar", Bar), Bind("Num13", Num13), Bind("Num12", Num12),
                    Bind("Num11", Num11), Bind("Num23", Num23), Bind("Num22", Num22), Bind("Num21", Num21),
                    Bind("Num33", Num33), Bind("Num32", Num32), Bind("Num31", Num31), Bind("Image", Image),
                    Bind("CloseButton", CloseButton), Bind("EvaLabel", EvaLabel), Bind("Label1", Label1),
                    Bind("Label2", Label2), Bind("Label3", Label3), Bind("NumImageList", NumImageList),
                    Bind("Image2", Image2), Bind("Image3", Image3), Bind("Bar1", Bar1), Bind("Bar2", Bar2),
                    Bind("Bar3", Bar3), Handler("CloseButtonClick", Record("CloseButtonClick")),
                    Handler("Bar1Paint", Record("Bar1Paint"))});
    }
};

QRect Bounds(const TControl* control) {
    return QRect(control->Left(), control->Top(), control->Width(), control->Height());
}

class ScreenDesigns : public testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        if (!QFile::exists(QStringLiteral(":/pictures/quiz/background.png")))
            GTEST_SKIP() << "the program's pictures are not built into this program";
    }
};
}  // namespace

TEST_F(ScreenDesigns, QuizScreenHasItsControlsWhereTheDesignPutsThem) {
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

TEST_F(ScreenDesigns, QuizScreenLooksAsDesignedAtConstruction) {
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

TEST_F(ScreenDesigns, QuizScreenTakesClicksOnlyOnTheAnswersAndTheCloseBox) {
    QuizDesign form;
    form.Show();
    QWidget* widget = FormWidget(form);
    for (const QPoint at : {QPoint(300, 100), QPoint(130, 380), QPoint(70, 410), QPoint(5, 590), QPoint(760, 12),
                            QPoint(400, 500), QPoint(40, 540)})
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    EXPECT_EQ(calls, (std::vector<std::string>{"CloseImageClick CloseImage", "SpeedButton1Click SpeedButton2",
                                               "SpeedButton1Click SpeedButton3"}));
    form.Close();
}

TEST_F(ScreenDesigns, EvaluationScreenHasItsControlsWhereTheDesignPutsThem) {
    EvaDesign form;
    EXPECT_EQ(form.ClientWidth(), 379);
    EXPECT_EQ(form.ClientHeight(), 450);
    EXPECT_EQ(form.Caption(), AnsiString("\x91\x8D\x95\x5D"));
    EXPECT_EQ(Bounds(form.Image), QRect(0, 0, 380, 450));
    const TPaintBox* boxes[3][3] = {{form.Num13, form.Num12, form.Num11},
                                    {form.Num23, form.Num22, form.Num21},
                                    {form.Num33, form.Num32, form.Num31}};
    const int rowTops[] = {42, 128, 214};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(Bounds(boxes[row][column]), QRect(278 + 24 * column, rowTops[row], 25, 35));
    const int gaugeTops[] = {73, 158, 243};
    const TImage* gauges[] = {form.Bar, form.Image2, form.Image3};
    const TImage* covers[] = {form.Bar1, form.Bar2, form.Bar3};
    const TLabel* names[] = {form.Label1, form.Label2, form.Label3};
    const int nameTops[] = {40, 126, 212};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Bounds(gauges[row]), QRect(44, gaugeTops[row], 200, 8));
        EXPECT_EQ(Bounds(covers[row]), QRect(44, gaugeTops[row], 200, 8));
        EXPECT_TRUE(covers[row]->Stretch());
        EXPECT_EQ(Bounds(names[row]), QRect(52, nameTops[row], 0, 16)) << "empty, sized to its text";
        EXPECT_EQ(names[row]->Font(), (TFont{"ＭＳ Ｐゴシック", 16, clWindowText, fsBold}));
    }
    EXPECT_EQ(Bounds(form.CloseButton), QRect(120, 392, 153, 42));
    EXPECT_EQ(Bounds(form.EvaLabel), QRect(16, 295, 345, 81));
    EXPECT_TRUE(form.EvaLabel->WordWrap());
    EXPECT_TRUE(form.EvaLabel->Transparent());
    EXPECT_EQ(form.NumImageList->Count(), 10);
    EXPECT_EQ(form.NumImageList->Width(), 25);
    EXPECT_EQ(form.NumImageList->Height(), 35);
}

TEST_F(ScreenDesigns, EvaluationScreenCoversItsGaugesAndPaintsEveryDigitBox) {
    EvaDesign form;
    QImage grab = GrabForm(form);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Bar1Paint Num11"), 1);
    EXPECT_EQ(calls.size(), 9u) << "each of the nine boxes once";
    EXPECT_EQ(grab.pixelColor(45, 76), QColor(Qt::black));
    EXPECT_EQ(grab.pixelColor(243, 160), QColor(Qt::black));

    // Two thirds: the cover keeps its right edge and uncovers 132 pixels.
    form.Bar1->SetWidth(68);
    form.Bar1->SetLeft(176);
    grab = GrabForm(form);
    const QColor left = grab.pixelColor(45, 76);
    EXPECT_GT(left.red(), 200);
    EXPECT_GT(left.green(), 200) << "the yellow end of the gauge";
    EXPECT_EQ(grab.pixelColor(176, 76), QColor(Qt::black));

    form.Show();
    QTest::mouseClick(FormWidget(form), Qt::LeftButton, {}, QPoint(196, 413));
    EXPECT_EQ(calls.back(), "CloseButtonClick CloseButton");
    form.Close();
}
