#include <gtest/gtest.h>

#include <cmath>

#include "tools/velquora-results/report/SittingTally.h"

namespace {
// Marks of one group, answer by answer: "A@" counts in category 1 alone.
TBody Group(const char* first, const char* second, const char* third) {
    TBody body;
    const char* marks[3] = {first, second, third};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) body.Marks[k][c] = c < 2 ? AnsiString(std::string(1, marks[k][c])) : AnsiString("@");
    return body;
}

ReportTest HandTest() {
    ReportTest test;
    test.code = "hand";
    test.categories = {"論理力", "記憶力"};
    test.groups = {Group("A@", "@B", "@@"), Group("A@", "@B", "@@"), Group("A@", "A@", "@B"), Group("@@", "@@", "@@"),
                   Group("@@", "@@", "@@")};
    test.bandCount = 2;
    return test;
}

// answers: 1, 2, 3 or 0 for a time-out, one per group asked.
Sitting Completed(std::vector<std::array<int, 3>> asked, std::vector<std::optional<int>> percentages, int band) {
    Sitting sitting;
    sitting.code = "HAND";
    sitting.end = SittingEnd::Completed;
    for (const auto& [group, answer, ms] : asked)
        sitting.questions.push_back({group, answer == 0 ? QuestionOutcome::kTimeOut : answer - 1, ms});
    for (const std::optional<int>& percentage : percentages) {
        CategoryOutcome category;
        category.percentage = percentage;
        sitting.categories.push_back(category);
    }
    sitting.band = band;
    return sitting;
}

ReportFigures HandFigures(const ReportTest& test) {
    SittingTally tally(test);
    EXPECT_EQ(tally.Add("s1", Completed({{1, 1, 1000}, {2, 1, 2000}, {3, 3, 3000}}, {40, 50}, 0)), SittingTally::Outcome::Counted);
    tally.Add("s2", Completed({{1, 2, 4000}, {2, 1, 1000}, {3, 1, 2000}}, {100, std::nullopt}, 1));
    tally.Add("s3", Completed({{1, 1, 3000}, {2, 2, 5000}, {3, 0, 9000}}, {25, 30}, 0));
    tally.Add("s4", Completed({{1, 1, 2000}, {2, 1, 2000}, {4, 2, 1000}}, {70, 0}, -1));
    Sitting left = Completed({{1, 3, 10}}, {}, -1);
    left.end = SittingEnd::Abandoned;
    EXPECT_EQ(tally.Add("s5", left), SittingTally::Outcome::Abandoned);
    return tally.Finish();
}

// The four sittings worked through by hand. Category 1's item scores
// (groups 1, 2, 3; group 3 not asked in s4) are
//   g1: 1 0 1 1   g2: 1 1 0 1   g3: 0 1 0 -
// and its hits 2 2 1 2. Category 2's are g1: 0 1 0 0, g2: 0 0 1 0, g3: 1 0 0 -.
TEST(SittingTally, GivesTheFiguresWorkedByHand) {
    const ReportTest test = HandTest();
    const ReportFigures figures = HandFigures(test);
    EXPECT_EQ(figures.sittings, 5);
    EXPECT_EQ(figures.completed, 4);
    EXPECT_EQ(figures.abandoned, 1);
    EXPECT_EQ(figures.abandonedSittings, std::vector<std::string>{"s5"});
    EXPECT_FALSE(figures.ipsative);

    const CategoryFigures& first = figures.categories[0];
    EXPECT_EQ(first.n, 4);
    EXPECT_DOUBLE_EQ(*first.mean, 58.75);
    EXPECT_DOUBLE_EQ(*first.sd, std::sqrt(3318.75 / 3));  // deviations -33.75 -18.75 11.25 41.25
    EXPECT_DOUBLE_EQ(*first.q1, 36.25);                   // 25 40 70 100: 25 + 0.75 x 15
    EXPECT_DOUBLE_EQ(*first.median, 55);
    EXPECT_DOUBLE_EQ(*first.q3, 77.5);
    EXPECT_EQ(first.histogram, (std::array<std::int64_t, 11>{0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1}));
    // C11 = C22 = 1/4, C33 = 1/3 (over s1-s3), C12 = -1/12, C13 = -1/3,
    // C23 = 1/6: trace 5/6, sum 1/3, alpha 3/2 (1 - 5/2).
    EXPECT_DOUBLE_EQ(*first.alpha, -2.25);
    EXPECT_DOUBLE_EQ(*first.sem, *first.sd * std::sqrt(3.25));

    const CategoryFigures& second = figures.categories[1];
    EXPECT_EQ(second.n, 3);  // s2 showed no percentage
    EXPECT_DOUBLE_EQ(*second.median, 30);
    EXPECT_EQ(second.histogram[0], 1);

    ASSERT_EQ(figures.bands.size(), 2u);
    EXPECT_EQ(figures.bands[0].count, 2);
    EXPECT_EQ(figures.bands[1].count, 1);

    ASSERT_EQ(figures.questions.size(), 5u);
    const QuestionFigures& g1 = figures.questions[0];
    EXPECT_EQ(g1.asked, 4);
    EXPECT_EQ(g1.answers, (std::array<std::int64_t, 3>{3, 1, 0}));
    EXPECT_DOUBLE_EQ(*g1.q1Ms, 1750);
    EXPECT_DOUBLE_EQ(*g1.medianMs, 2500);
    EXPECT_DOUBLE_EQ(*g1.q3Ms, 3250);
    ASSERT_EQ(g1.items.size(), 2u);
    EXPECT_DOUBLE_EQ(*g1.items[0].facility, 0.75);
    EXPECT_DOUBLE_EQ(g1.items[0].random, 1.0 / 3);
    // score 1 0 1 1 against rest 1 2 0 1: Sxy -1, Sxx 3/4, Syy 2.
    EXPECT_DOUBLE_EQ(*g1.items[0].itemRest, -1 / std::sqrt(1.5));
    // In category 2, score 0 1 0 0 against rest 1 0 1 0 (hits 1 1 1 0): Sxy -1/2, Sxx 3/4, Syy 1.
    EXPECT_DOUBLE_EQ(*g1.items[1].itemRest, -0.5 / std::sqrt(0.75));
    ASSERT_EQ(g1.flags.size(), 2u);
    EXPECT_EQ(g1.flags[0].flag, QuestionFlag::NegativeItemRest);
    EXPECT_EQ(g1.flags[0].detail, 0);
    EXPECT_EQ(g1.flags[1].detail, 1);

    const QuestionFigures& g3 = figures.questions[2];
    EXPECT_EQ(g3.timeouts, 1);
    EXPECT_DOUBLE_EQ(*g3.medianMs, 2500);  // the time-out's 9000 is left out
    EXPECT_DOUBLE_EQ(*g3.items[0].facility, 1.0 / 3);
    EXPECT_DOUBLE_EQ(g3.items[0].random, 2.0 / 3);
    ASSERT_FALSE(g3.flags.empty());
    EXPECT_EQ(g3.flags.back().flag, QuestionFlag::ManyTimeOuts);  // 1 of 3

    EXPECT_TRUE(figures.questions[3].items.empty());
    EXPECT_FALSE(figures.questions[3].medianMs.has_value() && figures.questions[3].asked == 0);
    ASSERT_EQ(figures.questions[4].flags.size(), 1u);
    EXPECT_EQ(figures.questions[4].flags[0].flag, QuestionFlag::NeverAsked);
    EXPECT_FALSE(figures.questions[4].medianMs.has_value());

    EXPECT_DOUBLE_EQ(*figures.medianClickMs, 2000);
    EXPECT_TRUE(figures.flaggedSittings.empty());
}

TEST(SittingTally, LeavesOutOtherTestsAndQuestionsTheTestNoLongerHas) {
    const ReportTest test = HandTest();
    SittingTally tally(test);
    Sitting other = Completed({{1, 1, 1000}}, {50, 50}, 0);
    other.code = "handx";
    EXPECT_EQ(tally.Add("o1", other), SittingTally::Outcome::OtherTest);
    EXPECT_EQ(tally.Add("r7", Completed({{1, 1, 1000}, {9, 2, 1000}}, {50, 50}, 0)), SittingTally::Outcome::Skipped);
    EXPECT_EQ(tally.Add("r8", Completed({{1, 1, 1000}, {1, 2, 1000}}, {50, 50}, 0)), SittingTally::Outcome::Skipped);
    const ReportFigures figures = tally.Finish();
    EXPECT_EQ(figures.sittings, 0);
    EXPECT_EQ(figures.questions[0].asked, 0);
    ASSERT_EQ(figures.warnings.size(), 3u);
    EXPECT_NE(figures.warnings[0].find("r7"), std::string::npos);
    EXPECT_NE(figures.warnings[0].find("問題 9"), std::string::npos);
    EXPECT_NE(figures.warnings[1].find("r8"), std::string::npos);
    EXPECT_NE(figures.warnings[2].find("1 件"), std::string::npos);
}

// Nothing to count: every figure that needs a value is undefined, and no
// division by zero shows.
TEST(SittingTally, UndefinedFiguresOfAnEmptyRecordAndOneSitting) {
    const ReportTest test = HandTest();
    const ReportFigures empty = SittingTally(test).Finish();
    EXPECT_FALSE(empty.categories[0].mean);
    EXPECT_FALSE(empty.categories[0].median);
    EXPECT_FALSE(empty.categories[0].alpha);
    EXPECT_EQ(empty.categories[0].alphaGap, AlphaGap::PairTooRare);
    EXPECT_FALSE(empty.questions[0].items[0].facility);
    EXPECT_FALSE(empty.medianClickMs);

    SittingTally tally(test);
    tally.Add("s1", Completed({{1, 1, 1000}, {2, 1, 2000}, {3, 3, 3000}}, {40, 50}, 0));
    const ReportFigures one = tally.Finish();
    EXPECT_DOUBLE_EQ(*one.categories[0].mean, 40);
    EXPECT_DOUBLE_EQ(*one.categories[0].median, 40);
    EXPECT_FALSE(one.categories[0].sd);
    EXPECT_FALSE(one.categories[0].sem);
    EXPECT_EQ(one.categories[0].alphaGap, AlphaGap::PairTooRare);
    EXPECT_DOUBLE_EQ(*one.questions[0].items[0].facility, 1);
    EXPECT_FALSE(one.questions[0].items[0].itemRest);
}

TEST(SittingTally, ACategoryNoAnswerCountsInHasNoItems) {
    ReportTest test = HandTest();
    test.categories.push_back("判断力");  // its marks are all "@"
    SittingTally tally(test);
    tally.Add("s1", Completed({{1, 1, 1000}}, {50, 50, std::nullopt}, 0));
    const ReportFigures figures = tally.Finish();
    ASSERT_EQ(figures.categories.size(), 3u);
    EXPECT_EQ(figures.categories[2].items, 0);
    EXPECT_EQ(figures.categories[2].n, 0);
    EXPECT_EQ(figures.categories[2].alphaGap, AlphaGap::FewerThanTwoItems);
    EXPECT_EQ(figures.questions[0].items.size(), 2u);
}

TEST(SittingTally, IpsativeWhenEveryAnswerCountsInAsManyCategories) {
    ReportTest test = HandTest();
    EXPECT_FALSE(Ipsative(test));
    test.groups = {Group("A@", "@B", "A@"), Group("@B", "@B", "A@")};
    EXPECT_TRUE(Ipsative(test));
}

TEST(SittingTally, FlagsASittingByItsOwnAnswers) {
    struct Case {
        const char* answers;  // one digit a question, 0 for a time-out
        std::vector<SittingFlag> expected;
    } cases[] = {
        {"11111111", {SittingFlag::SameAnswerRun}},
        {"1111111", {}},
        {"2111111110", {SittingFlag::SameAnswerRun}},
        {"111121111", {}},
        {"111101111", {}},  // a time-out ends a run
        {"1200", {SittingFlag::ManyTimeOuts}},
        {"12300", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::array<int, 3>> asked;
        for (const char* a = c.answers; *a; ++a) asked.push_back({1, *a - '0', 1000});
        EXPECT_EQ(AnswerPatternFlags(Completed(asked, {}, -1)), c.expected) << c.answers;
    }
}

TEST(SittingTally, FlagsASittingClickedFasterThanAQuarterOfTheMedian) {
    const ReportTest test = HandTest();
    SittingTally tally(test);
    for (int s = 0; s < 3; ++s) tally.Add("slow" + std::to_string(s), Completed({{1, 1, 4000}, {2, 2, 4000}}, {}, -1));
    tally.Add("edge", Completed({{1, 1, 1000}, {2, 2, 1000}}, {}, -1));
    tally.Add("fast", Completed({{1, 1, 900}, {2, 2, 999}}, {}, -1));
    const ReportFigures figures = tally.Finish();
    EXPECT_DOUBLE_EQ(*figures.medianClickMs, 4000);
    ASSERT_EQ(figures.flaggedSittings.size(), 1u);
    EXPECT_EQ(figures.flaggedSittings[0].sitting, "fast");
    EXPECT_EQ(figures.flaggedSittings[0].reasons, std::vector<SittingFlag>{SittingFlag::FastClicks});
}

TEST(SittingTally, FlagsAnAnswerNeverChosenOnlyAfterTwentyAskings) {
    const ReportTest test = HandTest();
    for (const int askings : {19, 20}) {
        SittingTally tally(test);
        for (int s = 0; s < askings; ++s) tally.Add("s", Completed({{4, s % 2 ? 1 : 0, 1000}, {5, 1, 1000}}, {}, -1));
        const ReportFigures figures = tally.Finish();
        // Group 4 was clicked or timed out in turn, group 5 always answered 1.
        const std::vector<QuestionFlagged>& group4 = figures.questions[3].flags;
        const std::vector<QuestionFlagged>& group5 = figures.questions[4].flags;
        if (askings == 19) {
            EXPECT_TRUE(group5.empty());
            continue;
        }
        ASSERT_EQ(group5.size(), 2u);
        EXPECT_EQ(group5[0].flag, QuestionFlag::AnswerNeverChosen);
        EXPECT_EQ(group5[0].detail, 1);
        EXPECT_EQ(group5[1].detail, 2);
        ASSERT_EQ(group4.size(), 3u);  // the time-outs are askings, not answers
        EXPECT_EQ(group4[0].detail, 1);
        EXPECT_EQ(group4[2].flag, QuestionFlag::ManyTimeOuts);
    }
}
}  // namespace
