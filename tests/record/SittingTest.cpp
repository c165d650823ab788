#include <gtest/gtest.h>

#include "record/SittingNotes.h"

namespace {
using namespace std::chrono_literals;
using Moment = SittingNotes::Moment;

TestHeader Header(std::int32_t categories) {
    TestHeader header;
    header.Name = "t";
    header.CategoryCount = categories;
    header.CategoryList = "a,b,c,";
    header.EvaCount = 3;
    header.EvaList = "30,40,31,";
    return header;
}

BandTexts Comments() {
    BandTexts comments;
    comments[0] = "low";
    comments[1] = "middle";
    comments[2] = "high";
    return comments;
}

TEST(SittingOutcome, CompletedShowsPercentagesBandAndComment) {
    const std::int32_t hits[3] = {2, 0, 9}, possible[3] = {3, 0, 9};
    Sitting sitting;
    SetOutcome(sitting, SittingEnd::Completed, Header(2), Comments(), hits, possible);
    ASSERT_EQ(sitting.categories.size(), 2u);  // the third slot is not in use
    EXPECT_EQ(sitting.categories[0].name, "a");
    EXPECT_EQ(sitting.categories[0].hits, 2);
    EXPECT_EQ(sitting.categories[0].possible, 3);
    EXPECT_EQ(sitting.categories[0].percentage, 66);
    EXPECT_EQ(sitting.categories[1].name, "b");
    EXPECT_EQ(sitting.categories[1].percentage, std::nullopt);  // Possible 0: no digits shown
    EXPECT_EQ(sitting.band, 1);
    EXPECT_EQ(sitting.comment, "middle");
}

TEST(SittingOutcome, NoBandWhereTheEvaluationShowsNoComment) {
    const std::int32_t none[3] = {0, 0, 0};
    const std::int32_t hits[3] = {1, 0, 0}, possible[3] = {1, 0, 0};
    struct Case {
        const char* what;
        std::int32_t categories;
        const std::int32_t* hits;
        const std::int32_t* possible;
        const char* evaList;
    } cases[] = {
        {"no category in use", 0, hits, possible, "30,40,31,"},
        {"category 1 never marked", 3, none, none, "30,40,31,"},
        {"100 beyond the last band", 3, hits, possible, "30,40,30,"},
    };
    for (const Case& c : cases) {
        TestHeader header = Header(c.categories);
        header.EvaList = c.evaList;
        Sitting sitting;
        SetOutcome(sitting, SittingEnd::Completed, header, Comments(), c.hits, c.possible);
        EXPECT_EQ(sitting.band, -1) << c.what;
        EXPECT_EQ(sitting.comment, "") << c.what;
    }
}

TEST(SittingOutcome, AbandonedKeepsTheCountersAlone) {
    const std::int32_t hits[3] = {1, 1, 0}, possible[3] = {2, 1, 0};
    Sitting sitting;
    SetOutcome(sitting, SittingEnd::Abandoned, Header(3), Comments(), hits, possible);
    ASSERT_EQ(sitting.categories.size(), 3u);
    for (const CategoryOutcome& category : sitting.categories) EXPECT_EQ(category.percentage, std::nullopt);
    EXPECT_EQ(sitting.categories[0].hits, 1);
    EXPECT_EQ(sitting.categories[0].possible, 2);
    EXPECT_EQ(sitting.band, -1);
    EXPECT_EQ(sitting.comment, "");
}

TEST(SittingNotes, EachQuestionIsTimedFromItsFirstPaint) {
    const Moment zero{};
    const auto wall = std::chrono::system_clock::from_time_t(1000);
    SittingNotes notes;
    notes.QuestionShown();
    notes.Painted(zero + 100ms, wall + 1s);
    notes.Painted(zero + 900ms, wall + 2s);  // a later paint of the same question
    notes.QuestionEnded(4, 1, zero + 2100ms);
    notes.QuestionShown();
    notes.QuestionEnded(9, 0, zero + 2200ms);  // ended before it was painted
    notes.QuestionShown();
    notes.Painted(zero + 2300ms, wall + 3s);
    notes.QuestionEnded(2, QuestionOutcome::kTimeOut, zero + 7300ms);
    const Sitting& sitting = notes.End(wall + 9s);

    EXPECT_EQ(sitting.began, wall + 1s);  // the first question's first paint
    EXPECT_EQ(sitting.ended, wall + 9s);
    ASSERT_EQ(sitting.questions.size(), 3u);
    EXPECT_EQ(sitting.questions[0].group, 4);
    EXPECT_EQ(sitting.questions[0].answer, 1);
    EXPECT_EQ(sitting.questions[0].milliseconds, 2000);
    EXPECT_EQ(sitting.questions[1].milliseconds, 0);
    EXPECT_EQ(sitting.questions[2].answer, QuestionOutcome::kTimeOut);
    EXPECT_EQ(sitting.questions[2].milliseconds, 5000);
    EXPECT_TRUE(notes.Ended());
}

TEST(SittingNotes, ASittingNeverSeenBeginsAsItEnds) {
    SittingNotes notes;
    const auto wall = std::chrono::system_clock::from_time_t(1000);
    const Sitting& sitting = notes.End(wall);
    EXPECT_EQ(sitting.began, wall);
    EXPECT_TRUE(sitting.questions.empty());
}
}  // namespace
