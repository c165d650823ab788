#include <gtest/gtest.h>

#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "testdata/CommaList.h"
#include "testdata/Evaluation.h"

namespace {
TEST(CommaList, TakesItemsUntrimmedAndStopsWithoutAComma) {
    AnsiString list(" a,,b c,d");
    EXPECT_EQ(TakeCommaItem(list), " a");
    EXPECT_EQ(TakeCommaItem(list), "");
    EXPECT_EQ(TakeCommaItem(list), "b c");
    EXPECT_EQ(TakeCommaItem(list), "");  // "d" has no comma after it
    EXPECT_EQ(TakeCommaItem(list), "");
    EXPECT_EQ(list, "d");
}

TEST(CommaList, FindsTheCommaInShiftJisText) {
    AnsiString list("\x98\x5F\x97\x9D\x97\xCD,\x8B\x4C,");  // 論理力,記...
    EXPECT_EQ(TakeCommaItem(list), "\x98\x5F\x97\x9D\x97\xCD");
    EXPECT_EQ(TakeCommaItem(list), "\x8B\x4C");
}

TEST(Evaluation, PercentagesTruncateAndShowThreeDigits) {
    EXPECT_EQ(Percentage(2, 3), 66);
    EXPECT_EQ(Percentage(1, 3), 33);
    EXPECT_EQ(Percentage(199, 200), 99);
    EXPECT_EQ(Percentage(5, 5), 100);
    EXPECT_EQ(Percentage(0, 5), 0);
    EXPECT_EQ(PercentageDigits(7), (std::array<int, 3>{7, 0, 0}));
    EXPECT_EQ(PercentageDigits(66), (std::array<int, 3>{6, 6, 0}));
    EXPECT_EQ(PercentageDigits(100), (std::array<int, 3>{0, 0, 1}));
}

TEST(Evaluation, BandsFromWidthsPickTheLastMatch) {
    const BandBounds bounds = MakeBandBounds(3, "30,40,31,");
    EXPECT_EQ(bounds[0], 0);
    EXPECT_EQ(bounds[1], 30);
    EXPECT_EQ(bounds[2], 70);
    EXPECT_EQ(bounds[3], 101);
    struct Pick {
        std::int32_t p;
        int band;
    };
    for (const Pick& pick : {Pick{29, 0}, Pick{30, 1}, Pick{70, 2}, Pick{100, 2}, Pick{0, 0}})
        EXPECT_EQ(PickBand(pick.p, bounds, 3), pick.band) << pick.p;

    EXPECT_EQ(PickBand(100, MakeBandBounds(2, "50,50,"), 2), -1);
    EXPECT_EQ(PickBand(0, MakeBandBounds(0, ""), 0), -1);
    // A negative width makes ranges overlap: the last band tested wins.
    EXPECT_EQ(PickBand(10, MakeBandBounds(3, "50,-45,50,"), 3), 2);
}

TEST(Evaluation, AWidthThatIsNoIntegerRaisesTheConversionError) {
    struct Case {
        const char* list;
        const char* message;
    };
    const Case cases[] = {
        {"30,40,31", "'' は整数ではありません"},  // the last width lacks its comma
        {"30,x,", "'x' は整数ではありません"},
        {"30,40 ,", "'40 ' は整数ではありません"},
    };
    for (const Case& c : cases) {
        try {
            MakeBandBounds(3, c.list);
            ADD_FAILURE() << c.list;
        } catch (const EConvertError& error) {
            EXPECT_EQ(ShiftJisToUtf8(error.Message().View()), c.message) << c.list;
        }
    }
    EXPECT_EQ(MakeBandBounds(2, "$10, 5,")[2], 21);  // leading spaces and hex are integers
}
TEST(Evaluation, TheCommentIsTheBandOfTheFirstCategoryWhereItHasAPercentage) {
    const BandBounds bounds = MakeBandBounds(3, "30,40,31,");
    struct Case {
        const char* name;
        std::int32_t categories;
        std::int32_t hits[3];
        std::int32_t possible[3];
        int band;
    };
    const Case cases[] = {
        {"first category at 0, the others at 100", 3, {0, 4, 4}, {5, 4, 4}, 0},
        {"first category at 66", 1, {2, 0, 0}, {3, 0, 0}, 1},
        {"nothing marked in the first category", 3, {0, 1, 1}, {0, 1, 1}, -1},
        {"no category in use", 0, {1, 0, 0}, {1, 0, 0}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(CommentBand(c.categories, c.hits, c.possible, bounds, 3), c.band) << c.name;
    const std::int32_t all[3] = {2, 0, 0};
    EXPECT_EQ(CommentBand(1, all, all, MakeBandBounds(2, "50,50,"), 2), -1);  // 100 lies in no band
}
}  // namespace
