#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "ScreenPixels.h"
#include "TestTables.h"
#include "evaluation/Eva.h"
#include "platform/forms/Dispatch.h"
#include "platform/forms/FormTesting.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

namespace {
using Counters = std::array<std::int32_t, 3>;

constexpr int kGaugeTops[3] = {73, 158, 243};

std::string Utf8(const AnsiString& text) { return ShiftJisToUtf8(text.View()); }

class EvaForm : public testing::Test {
protected:
    void Write(const std::string& categoryCount, const std::string& categories, const std::string& evaCount,
               const std::string& eva, const std::vector<std::string>& comments = {"low", "middle", "high"}) {
        tables.WriteHeader("T", categoryCount, categories, "0", "1", "5", evaCount, eva);
        tables.WriteEvaluation(comments);
    }
    std::unique_ptr<TEvaForm> Make(Counters hits, Counters possible) {
        return std::make_unique<TEvaForm>(nullptr, hits.data(), possible.data());
    }
    static std::string Digits(TEvaForm& form, int row) { return EvaluationDigits(GrabForm(form), row); }
    // How many pixels of the row's gauge show from the left edge at x = 44.
    static int GaugeShown(TEvaForm& form, int row) {
        const QImage grab = GrabForm(form);
        int shown = 0;
        for (int x = 44; x < 244; ++x) {
            const QColor pixel = grab.pixelColor(x, kGaugeTops[row] + 4);
            if (pixel.red() == 255 && pixel.blue() == 0) ++shown;
            else break;
        }
        for (int x = 44 + shown; x < 244; ++x)
            if (grab.pixelColor(x, kGaugeTops[row] + 4) != QColor(Qt::black)) return -1;  // not covered in black
        return shown;
    }

    TestTables tables;
};

TEST_F(EvaForm, ShowsTruncatedPercentagesWithLeadingZerosAndUncoversTheGauges) {
    Write("3", Utf8ToShiftJisLossy("論理,記憶,判断,"), "3", "30,40,31,");
    auto form = Make({2, 0, 5}, {3, 5, 5});
    EXPECT_EQ(Digits(*form, 0), "066");
    EXPECT_EQ(Digits(*form, 1), "000");
    EXPECT_EQ(Digits(*form, 2), "100");
    EXPECT_EQ(form->Bar1->Width(), 68);
    EXPECT_EQ(form->Bar1->Left(), 176);
    EXPECT_EQ(form->Bar2->Width(), 200);
    EXPECT_EQ(form->Bar2->Left(), 44);
    EXPECT_EQ(form->Bar3->Width(), 0);
    EXPECT_EQ(form->Bar3->Left(), 244);
    EXPECT_EQ(GaugeShown(*form, 0), 132);
    EXPECT_EQ(GaugeShown(*form, 1), 0);
    EXPECT_EQ(GaugeShown(*form, 2), 200);
    EXPECT_EQ(Utf8(form->Label1->Caption()), "論理");
    EXPECT_EQ(Utf8(form->Label3->Caption()), "判断");
    EXPECT_EQ(form->EvaLabel->Caption(), "middle");  // 66 lies in 30..69
    EXPECT_EQ(form->Caption(), AnsiString("\x91\x8D\x95\x5D"));  // 総評
}

TEST_F(EvaForm, RowsBeyondTheCategoryCountStayAsDesigned) {
    Write("2", "a,b,c,", "3", "30,40,31,");
    auto form = Make({1, 1, 1}, {1, 1, 1});
    EXPECT_EQ(form->Label3->Caption(), "");
    EXPECT_EQ(form->Bar3->Width(), 200);
    EXPECT_EQ(form->Bar3->Left(), 44);
    EXPECT_EQ(Digits(*form, 2), "   ");
    EXPECT_EQ(Digits(*form, 1), "100");
}

TEST_F(EvaForm, PicksTheCommentOfTheFirstCategorysBand) {
    struct Case {
        std::int32_t hits;
        std::string comment;
    };
    Write("3", "a,b,c,", "3", "30,40,31,");
    for (const Case& c : {Case{29, "low"}, Case{30, "middle"}, Case{70, "high"}, Case{100, "high"}}) {
        auto form = Make({c.hits, 100, 0}, {100, 100, 100});  // the other rows play no part
        EXPECT_EQ(form->EvaLabel->Caption().ToStdString(), c.comment) << c.hits;
    }
    Write("3", "a,b,c,", "2", "50,50,");
    EXPECT_EQ(Make({5, 0, 0}, {5, 1, 1})->EvaLabel->Caption(), "");  // 100 lies in no band
}

TEST_F(EvaForm, ACategoryNoQuestionMarkedShowsNoPercentage) {
    Write("3", "a,b,c,", "1", "101,");
    auto form = Make({0, 2, 0}, {0, 4, 0});
    EXPECT_EQ(Digits(*form, 0), "   ");
    EXPECT_EQ(form->Bar1->Width(), 200);
    EXPECT_EQ(Digits(*form, 1), "050");
    EXPECT_EQ(form->EvaLabel->Caption(), "");  // no first percentage, no comment
}

TEST_F(EvaForm, CommaListsWithoutTheirFinalComma) {
    Write("3", "a,b,c", "1", "101,");
    auto form = Make({1, 1, 1}, {1, 1, 1});
    EXPECT_EQ(form->Label2->Caption(), "b");
    EXPECT_EQ(form->Label3->Caption(), "");

    Write("3", "a,b,c,", "2", "50,51");
    try {
        Make({1, 1, 1}, {1, 1, 1});
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_EQ(Utf8(error.Message()), "'' は整数ではありません");
    }
}

TEST_F(EvaForm, PaintingReadsTheHeaderAgainButLeavesCoversAndComment) {
    Write("3", "a,b,c,", "3", "30,40,31,");
    auto form = Make({2, 1, 0}, {3, 2, 1});
    Write("3", "x,y,z,", "1", "101,", {"other"});
    Dispatch(form->Num22->OnPaint, form->Num22);
    EXPECT_EQ(form->Label1->Caption(), "x");
    EXPECT_EQ(form->Label3->Caption(), "z");
    EXPECT_EQ(form->Bar1->Width(), 68);
    EXPECT_EQ(form->EvaLabel->Caption(), "middle");
    EXPECT_EQ(Digits(*form, 0), "066");
    EXPECT_EQ(Digits(*form, 1), "050");
    EXPECT_EQ(Digits(*form, 2), "000");
}

TEST_F(EvaForm, RefusesBandsAndCommentsBeyondItsLimits) {
    Write("4", "a,b,c,d,", "1", "101,");
    EXPECT_THROW(Make({1, 1, 1}, {1, 1, 1}), ETestError);
    Write("3", "a,b,c,", "20", "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,");
    EXPECT_THROW(Make({1, 1, 1}, {1, 1, 1}), ETestError);
    Write("3", "a,b,c,", "1", "101,", std::vector<std::string>(21, "c"));
    EXPECT_THROW(Make({1, 1, 1}, {1, 1, 1}), ETestError);
}
}  // namespace
