// The evaluation screen's design, loaded against a form that only declares
// the screen's members: a slip in the design fails here, and so does its
// look at construction.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "DesignTesting.h"
#include "ScreenPixels.h"
#include "kEvaDesign.h"
#include "evaluation/Eva.h"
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
class EvaDesign : public TEvaFormControls {
public:
    EvaDesign() : TEvaFormControls(nullptr) {
        BindEvaDesign(*this, [](const char* name, auto) { return RecordEvent(name); },
                      [this](std::initializer_list<DesignBinding> bindings) { LoadDesign(kEvaDesign, bindings); });
    }
};


class EvaDesignTest : public testing::Test {
protected:
    void SetUp() override {
        RecordedEvents().clear();
        RegisterPictures();
    }
};
}  // namespace

TEST_F(EvaDesignTest, EvaluationScreenHasItsControlsWhereTheDesignPutsThem) {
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

TEST_F(EvaDesignTest, EvaluationScreenCoversItsGaugesAndPaintsEveryDigitBox) {
    EvaDesign form;
    QImage grab = GrabForm(form);
    EXPECT_EQ(std::count(RecordedEvents().begin(), RecordedEvents().end(), "Bar1Paint Num11"), 1);
    EXPECT_EQ(RecordedEvents().size(), 9u) << "each of the nine boxes once";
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
    EXPECT_EQ(RecordedEvents().back(), "CloseButtonClick CloseButton");
    form.Close();
}
