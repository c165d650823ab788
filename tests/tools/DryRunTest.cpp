#include <gtest/gtest.h>

#include <sstream>

#include "TestFolder.h"
#include "TestRows.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "tools/velquora-check/DryRun.h"
#include "tools/velquora-check/DryRunReport.h"

namespace {
std::string Utf8(const Exception& error) { return ShiftJisToUtf8(error.Message().View()); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The sample test shuffled with seed 1, worked through by hand from its
// tables: the asked groups' marks give these counts.
TEST(DryRun, PlaysTheSampleAsTheScreensWouldScoreIt) {
    const TestLocation sample(VELQUORA_SAMPLES, "sample");
    const LoadedTest test = ReadTest(sample, 1);
    const DryRunResult result = PlayDryRun(test, ParseDryAnswers("1,2,3,t,1,2,3,t,1,2"));

    ASSERT_EQ(result.asked.size(), 10u);
    for (std::size_t i = 0; i < result.asked.size(); ++i) EXPECT_EQ(result.asked[i].position, 10 - static_cast<int>(i));
    EXPECT_EQ(result.asked[3].answer.answer, DryAnswer::kTimeOut);
    EXPECT_EQ(result.hits[0], 2);
    EXPECT_EQ(result.possible[0], 4);
    EXPECT_EQ(result.hits[1], 2);
    EXPECT_EQ(result.possible[1], 4);
    EXPECT_EQ(result.hits[2], 1);
    EXPECT_EQ(result.possible[2], 4);
    EXPECT_EQ(ShownPercentage(result, 2), 25);
    EXPECT_EQ(result.commentBand, 1);  // 50 lies in 40 up to 70

    std::ostringstream printed;
    PrintDryRun(test, 1, result, printed);
    const std::vector<std::string> lines = Lines(printed.str());
    ASSERT_EQ(lines.size(), 1u + 2 * 10 + 3 + 1);
    EXPECT_EQ(lines[0], "シード: 1");
    EXPECT_EQ(lines[1], "1 問目 (位置 10): AはBより背が高く、CはAより背が高い。一番背が低いのは誰ですか？");
    EXPECT_EQ(lines[2], "  答え 1: A");
    EXPECT_EQ(lines[8], "  時間切れ");
    EXPECT_EQ(lines[21], "カテゴリ 1 論理力: 正解 2、可能 4、得点 050");
    EXPECT_EQ(lines[23], "カテゴリ 3 判断力: 正解 1、可能 4、得点 025");
    EXPECT_EQ(lines[24], "コメント (帯 2): 基本は身についています。苦手な分野を見つけて、ひとつずつ伸ばしていきましょう。");
}

// Without a shuffle (TOTAL 0) the bank keeps the table's order, so the
// questions asked are groups 4, 3 and 2 (positions 3 down to 1).
TEST(DryRun, CountsClicksAndTimeOutsByTheirRules) {
    TestFolder folder;
    TestRows rows = TestRows::Clean();
    rows.Header("TOTAL") = "0";
    rows.Header("OUT") = "3";
    rows.Header("CATEGORYCOUNT") = "3";
    rows.Header("CATEGORY") = "一,二,三,";
    rows.questions[14][1] = "a";  // group 4, answer 1: counts on a click only
    rows.questions[14][3] = "";   // the same
    rows.questions[10][1] = "";   // group 3, answer 1: the same
    rows.questions[6][3] = "x";   // group 2, answer 1: the same
    rows.Write(folder, "d");
    const LoadedTest test = ReadTest(TestLocation(folder.Path().string(), "d"), 7);

    // Group 4 times out: only answer 2's B counts. Group 3, answer 1 chosen:
    // its empty mark is a hit; answer 2's B adds to Possible. Group 2,
    // answer 2 chosen: its B is a hit; answer 1's A and x add to Possible.
    const DryRunResult result = PlayDryRun(test, ParseDryAnswers("t,1,2,"));
    EXPECT_EQ(std::vector<std::int32_t>(result.hits, result.hits + 3), (std::vector<std::int32_t>{1, 1, 0}));
    EXPECT_EQ(std::vector<std::int32_t>(result.possible, result.possible + 3), (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(ShownPercentage(result, 1), 33);
    EXPECT_EQ(result.commentBand, 1);

    // All timed out: the empty, "a" and "x" marks count nowhere.
    const DryRunResult timedOut = PlayDryRun(test, ParseDryAnswers("t,t,t"));
    EXPECT_EQ(std::vector<std::int32_t>(timedOut.possible, timedOut.possible + 3), (std::vector<std::int32_t>{1, 3, 0}));
    std::ostringstream printed;
    PrintDryRun(test, 7, timedOut, printed);
    EXPECT_NE(printed.str().find("\nカテゴリ 3 三: 正解 0、可能 0、得点 ---\n"), std::string::npos) << printed.str();
    EXPECT_NE(printed.str().find("\nコメント (帯 1): もう少しです。\n"), std::string::npos) << printed.str();
}

TEST(DryRun, SaysWhenNoCommentIsPicked) {
    TestFolder folder;
    TestRows rows = TestRows::Clean();  // every group: answer 1 is the A of category 1
    rows.Header("EVACOUNT") = "2";
    rows.Header("EVA") = "50,50,";
    rows.Write(folder, "n");
    const LoadedTest test = ReadTest(TestLocation(folder.Path().string(), "n"), 3);
    const DryRunResult result = PlayDryRun(test, ParseDryAnswers("1,1,1,1,1"));
    EXPECT_EQ(result.commentBand, -1);
    std::ostringstream printed;
    PrintDryRun(test, 3, result, printed);
    EXPECT_NE(printed.str().find("\nコメント: なし (カテゴリ 1 の得点 100 はどの帯にも入りません)\n"), std::string::npos)
        << printed.str();
}

TEST(DryRun, RefusesAnswersThatDoNotFitTheTest) {
    TestFolder folder;
    TestRows rows = TestRows::Clean();
    rows.Header("LIMIT") = "0";
    rows.Write(folder, "e");
    const LoadedTest test = ReadTest(TestLocation(folder.Path().string(), "e"), 3);
    struct Case {
        const char* answers;
        const char* message;
    };
    const Case cases[] = {
        {"1,1", "答えが 2 個ありますが、出題される問題は OUT の 5 問です"},
        {"1,4,1,1,1", "答えの 2 番目 '4' は 1、2、3、t (時間切れ) のどれでもありません"},
        {"1,,1,1,1", "答えの 2 番目 '' は"},
        {"", "答えの 1 番目 '' は"},
        {"1,1,t,1,1", "3 問目の時間切れは起こりません: LIMIT が 0 なので"},
    };
    for (const Case& c : cases) {
        try {
            PlayDryRun(test, ParseDryAnswers(c.answers));
            ADD_FAILURE() << c.answers;
        } catch (const Exception& error) {
            EXPECT_NE(Utf8(error).find(c.message), std::string::npos) << Utf8(error);
        }
    }
}

TEST(DryRun, LoadsOnlyWhatTheProgramWouldStart) {
    TestFolder folder;
    TestRows rows = TestRows::Clean();
    rows.Header("OUT") = "6";
    rows.Write(folder, "r");
    EXPECT_THROW(ReadTest(TestLocation(folder.Path().string(), "r"), 1), ETestError);
    rows = TestRows::Clean();
    rows.Header("EVA") = "30,40,";
    rows.Write(folder, "w");
    EXPECT_THROW(ReadTest(TestLocation(folder.Path().string(), "w"), 1), EConvertError);
}
}  // namespace
