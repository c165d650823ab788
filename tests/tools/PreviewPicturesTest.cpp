// The preview's pictures against the screens themselves, each loaded from
// the same tables beside the program as a test taker's run loads them.

#include <gtest/gtest.h>

#include <memory>

#include <QImage>

#include "tools/velquora-check/CheckTest.h"
#include "tools/velquora-check/ScreenPictures.h"
#include "TestTables.h"
#include "evaluation/Eva.h"
#include "platform/forms/FormTesting.h"
#include "quiz/Main.h"

namespace {
QImage Decoded(const std::string& png) {
    return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

CheckedTest Checked(const TestTables& tables) {
    Findings findings;
    return CheckTest(TestLocation(AnsiString(TestTables::ProgramDirectory().string()), AnsiString(tables.Code())), findings);
}
}  // namespace

// TOTAL 0 keeps the table order, so the screen starts on the group at
// position OUT.
TEST(PreviewPictures, AGroupIsTheQuizScreensOwnGrabOfThatGroup) {
    TestTables tables;
    tables.WriteHeader("絵", "3", "a,b,c,", "0", "2", "7", "1", "101,");
    tables.Write("b", {{"STR", "CATEGORY0", "CATEGORY1", "CATEGORY2"},
                       {"ゼロ", "@", "@", "@"}, {"a", "A", "@", "@"}, {"b", "@", "@", "@"}, {"c", "@", "@", "@"},
                       {"一つ目の問題はとても長くて、二行目にまで折り返して続きます。一つ目の問題はとても長い", "@", "@", "@"},
                       {"一つ目の答え", "A", "@", "@"}, {"二つ目の答え", "@", "@", "@"}, {"三つ目", "@", "@", "@"},
                       {"二つ目の問題 & 記号", "@", "@", "@"},
                       {"&Short", "A", "@", "@"}, {"", "@", "@", "@"}, {"最後の答え", "@", "@", "@"}});
    tables.WriteEvaluation({"comment"});
    const CheckedTest test = Checked(tables);
    ASSERT_TRUE(test.bodies);

    TMainForm screen(nullptr);
    screen.Show();
    const QImage shown = GrabForm(screen);

    QuestionPictures pictures;
    const QImage other = Decoded(pictures.Draw((*test.bodies)[1], 3));  // a longer text first: nothing of it may stay
    const QImage drawn = Decoded(pictures.Draw((*test.bodies)[2], 7));
    EXPECT_EQ(drawn.size(), QSize(777, 596));
    EXPECT_NE(other, drawn);
    EXPECT_TRUE(drawn == shown) << "the preview differs from the quiz screen";
}

TEST(PreviewPictures, ABandIsTheEvaluationScreenWhenEveryCategoryInUseScoresItsLowerBound) {
    struct Case {
        const char* eva;
        int band;
        std::int32_t score;
    };
    // Bands from 0. 30,40,31: band 1 starts at 30. -10,50,61: band 1 starts
    // at -10, which no score is, so it is drawn at 0, which it holds too.
    const Case cases[] = {{"30,40,31,", 1, 30}, {"-10,50,61,", 1, 0}};
    for (const Case& c : cases) {
        TestTables tables;
        tables.WriteHeader("絵", "2", "論理力,記憶力,使わない,", "0", "1", "5", "3", c.eva);
        tables.WriteQuestions(2);
        tables.WriteEvaluation({"帯 1 のコメント", "帯 2 のコメント", "帯 3 のコメント"});
        const CheckedTest test = Checked(tables);
        ASSERT_TRUE(test.comments);
        const TEvaForm::GivenTest given{test.headerTable, *test.header.CategoryCount, *test.header.CategoryList,
                                        *test.header.EvaCount, *test.header.EvaList, *test.comments};
        const BandBounds bounds = MakeBandBounds(*test.header.EvaCount, *test.header.EvaList);
        EXPECT_EQ(BandScore(bounds, c.band), c.score) << c.eva;

        // The third slot is not in use and plays no part.
        const std::int32_t hits[3] = {c.score, c.score, 0};
        const std::int32_t possible[3] = {100, 100, 0};
        TEvaForm screen(nullptr, hits, possible);
        screen.Show();
        const QImage shown = GrabForm(screen);
        const QImage drawn = Decoded(DrawBand(given, bounds, c.band));
        EXPECT_EQ(drawn.size(), QSize(379, 450));
        EXPECT_TRUE(drawn == shown) << c.eva << ": the preview differs from the evaluation screen";
    }
}
