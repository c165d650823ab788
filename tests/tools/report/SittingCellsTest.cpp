#include <gtest/gtest.h>

#include "platform/text/Exception.h"
#include "record/RecordColumns.h"
#include "record/RecordedSitting.h"
#include "tools/velquora-results/report/SittingCells.h"

namespace {
Sitting Recorded() {
    Sitting sitting;
    sitting.code = "sample";
    sitting.end = SittingEnd::Completed;
    sitting.categories = {{"論理力", 2, 4, 50}, {"記憶力", 0, 0, std::nullopt}};
    sitting.band = 1;
    sitting.questions = {{9, 0, 3412}, {11, QuestionOutcome::kTimeOut, 5001}, {3, 2, 1988}};
    return sitting;
}

TEST(SittingCells, ReadsBackWhatTheRecordWrites) {
    const Sitting read = SittingFromCells(RecordCells(Recorded()));
    EXPECT_EQ(read.code, "sample");
    EXPECT_EQ(read.end, SittingEnd::Completed);
    ASSERT_EQ(read.categories.size(), 2u);
    EXPECT_EQ(read.categories[0].percentage, 50);
    EXPECT_FALSE(read.categories[1].percentage);
    EXPECT_EQ(read.band, 1);
    ASSERT_EQ(read.questions.size(), 3u);
    EXPECT_EQ(read.questions[1].group, 11);
    EXPECT_EQ(read.questions[1].answer, QuestionOutcome::kTimeOut);
    EXPECT_EQ(read.questions[2].answer, 2);
    EXPECT_EQ(read.questions[2].milliseconds, 1988);
}

TEST(SittingCells, RefusesACellTheRecordNeverWrites) {
    const struct {
        const char* heading;
        const char* cell;
    } cases[] = {
        {"終わり方", "done"}, {"得点1", "5o"},     {"帯", "0"},          {"帯", "21"},
        {"帯", "99999999999"}, {"問題", "9 x 3"}, {"答え", "1 4 3"},    {"答え", "1 t"},
        {"ミリ秒", "1 2 -"},   {"ミリ秒", ""},     {"正解1", "two"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> cells = RecordCells(Recorded());
        cells[RecordColumnIndex(c.heading)] = c.cell;
        EXPECT_THROW(SittingFromCells(cells), Exception) << c.heading << " " << c.cell;
    }
}
}  // namespace
