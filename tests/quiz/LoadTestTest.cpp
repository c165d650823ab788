#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QuizScreen.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "platform/text/CommandLine.h"
#include "testdata/RandomSource.h"
#include "testdata/ReadTest.h"
#include "testdata/SeatSeed.h"

namespace {
class LoadTest : public testing::Test {
protected:
    ~LoadTest() override { SetSeedClock(nullptr); }
    TestTables tables;
};

std::string Order(const std::vector<TBody>& bodies) {
    std::string order;
    for (const TBody& body : bodies) order += (order.empty() ? "" : " ") + body.Question.ToStdString();
    return order;
}

std::string Order(const TMainForm& form) { return Order(MainFormInspector::Bodies(form)); }

TEST_F(LoadTest, ShufflesTheFirstTotalGroupsWithTheClockAsSeed) {
    tables.WriteHeader("Shuffled", "3", "a,b,c,", "5", "4", "5", "1", "101,");
    tables.WriteQuestions(6);
    tables.WriteEvaluation({"x"});
    SetSeedClock([] { return 1700000000u; });
    auto first = std::make_unique<TMainForm>(nullptr);
    EXPECT_EQ(Order(*first), "Q0 Q2 Q4 Q1 Q3 Q5");
    EXPECT_EQ(first->StrLabel->Caption(), "Q3");  // position OUT

    // A second start within the same second shuffles alike.
    auto second = std::make_unique<TMainForm>(nullptr);
    EXPECT_EQ(Order(*second), Order(*first));
}

// --own-order after the code: the seed is this seat's mix of the same
// second, and the shuffle follows it.
TEST_F(LoadTest, OwnOrderMixesTheSeatIntoTheSeed) {
    tables.WriteHeader("Shuffled", "3", "a,b,c,", "5", "4", "5", "1", "101,");
    tables.WriteQuestions(6);
    tables.WriteEvaluation({"x"});
    SetSeedClock([] { return 1700000000u; });
    std::vector<std::string> arguments = {"program", tables.Code(), "--own-order"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());
    auto form = std::make_unique<TMainForm>(nullptr);
    EXPECT_EQ(MainFormInspector::Seed(*form), SeatSeed());
    EXPECT_NE(MainFormInspector::Seed(*form), 1700000000u);
    EXPECT_EQ(Order(*form), Order(ReadTest(TestLocation::FromCommandLine(), SeatSeed()).bodies));
}

// Each start-up that must stop with one error, and what its message names.
struct Refusal {
    const char* name;
    std::vector<std::string> header;  // the eight values
    int groups;
    int comments;
    const char* expected;  // a part of the message
};

const Refusal kRefusals[] = {
    {"four categories", {"T", "4", "a,b,c,d,", "0", "2", "5", "1", "101,"}, 4, 1, "'CATEGORYCOUNT' の値 4 は範囲外"},
    {"total beyond the groups", {"T", "3", "a,", "5", "2", "5", "1", "101,"}, 4, 1, "'TOTAL' の値 5 は範囲外"},
    {"out of zero", {"T", "3", "a,", "0", "0", "5", "1", "101,"}, 4, 1, "'OUT' の値 0 は範囲外"},
    {"out as many as the groups", {"T", "3", "a,", "0", "4", "5", "1", "101,"}, 4, 1, "'OUT' の値 4 は範囲外"},
    {"twenty bands", {"T", "3", "a,", "0", "2", "5", "20", "5,"}, 4, 1, "'EVACOUNT' の値 20 は範囲外"},
    {"a width that is no integer", {"T", "3", "a,", "0", "2", "5", "2", "50,x,"}, 4, 1, "'x' は整数ではありません"},
    {"the last width without its comma", {"T", "3", "a,", "0", "2", "5", "2", "50,50"}, 4, 1, "'' は整数ではありません"},
    {"twenty-one comments", {"T", "3", "a,", "0", "2", "5", "1", "101,"}, 4, 21, "レコード数 21 は多すぎます"},
    {"a limit that is no integer", {"T", "3", "a,", "0", "2", "five", "1", "101,"}, 4, 1, "'five' は整数ではありません"},
};

TEST_F(LoadTest, RefusesATestThatBreaksALimitBeforeItsFirstQuestion) {
    for (const Refusal& refusal : kRefusals) {
        const auto& h = refusal.header;
        tables.WriteHeader(h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7]);
        tables.WriteQuestions(refusal.groups);
        tables.WriteEvaluation(std::vector<std::string>(static_cast<std::size_t>(refusal.comments), "c"));
        try {
            TMainForm form(nullptr);
            ADD_FAILURE() << refusal.name << ": accepted";
        } catch (const Exception& error) {
            const std::string message = ShiftJisToUtf8(error.Message().View());
            EXPECT_NE(message.find(refusal.expected), std::string::npos) << refusal.name << ": " << message;
        }
    }
}

TEST_F(LoadTest, AMissingTableOrFieldStopsWithTheComponentsError) {
    tables.WriteQuestions(4);
    tables.WriteEvaluation({"c"});
    EXPECT_THROW(TMainForm(nullptr), EDatabaseError);  // no header table

    tables.Write("h", {{"NAME", "CATEGORYCOUNT", "CATEGORY", "TOTAL", "OUT", "LIMIT", "EVACOUNT"},
                       {"T", "3", "a,", "0", "2", "5", "1"}});
    try {
        TMainForm form(nullptr);
        FAIL();
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(ShiftJisToUtf8(error.Message().View()), "Table: 項目 'EVA' が見つかりません");
    }
}
}  // namespace
