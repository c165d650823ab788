#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestTables.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "testdata/ReadTest.h"

namespace {
std::string Utf8(const Exception& error) { return ShiftJisToUtf8(error.Message().View()); }

void WriteGoodTest(TestTables& tables) {
    tables.WriteHeader("Read", "3", "a,b,c,", "5", "4", "5", "2", "50,51,");
    tables.WriteQuestions(6);
    tables.WriteEvaluation({"low", "high"});
}

TEST(ReadTest, ReadsTheTestBesideTheProgramShuffledBySeed) {
    TestTables tables;
    WriteGoodTest(tables);
    const LoadedTest test = ReadTest(TestLocation::FromCommandLine(), 1700000000u);
    EXPECT_TRUE(test.headerRead);
    EXPECT_EQ(test.header.Name, "Read");
    EXPECT_EQ(test.header.OutCount, 4);
    std::string order;
    for (const TBody& body : test.bodies) order += (order.empty() ? "" : " ") + body.Question.ToStdString();
    EXPECT_EQ(order, "Q0 Q2 Q4 Q1 Q3 Q5");  // the group past TOTAL stays last
    EXPECT_EQ(test.bounds[1], 50);
    EXPECT_EQ(test.bounds[2], 101);
    EXPECT_EQ(test.comments[1], "high");
}

// Tables that the early checks refuse, and a part of each message. Where
// the step's own check refuses, the message names the table and its file;
// a missing field is the component's error.
struct Refusal {
    const char* name;
    std::function<void(TestTables&)> spoil;
    const char* expected;
    bool namesTheTable;
};

TEST(ReadTest, RefusesBeforeTheFirstQuestionWhatLaterStepsCouldNotRead) {
    const Refusal refusals[] = {
        {"a header table without records",
         [](TestTables& t) { t.Write("h", {{"NAME", "CATEGORYCOUNT", "CATEGORY", "TOTAL", "OUT", "LIMIT", "EVACOUNT", "EVA"}}); },
         "h.csv' にはレコードがありません。テストの設定は 1 件目のレコードから読まれます", true},
        {"a question table without records",
         [](TestTables& t) { t.Write("b", {{"STR", "CATEGORY0", "CATEGORY1", "CATEGORY2"}}); },
         "b.csv' にはレコードがありません。問題の組が一つもないので、出題できません", true},
        {"an evaluation table without STR", [](TestTables& t) { t.Write("e", {{"TEXT"}, {"low"}}); },
         "項目 'STR' が見つかりません", false},
    };
    for (const Refusal& refusal : refusals) {
        TestTables tables;
        WriteGoodTest(tables);
        refusal.spoil(tables);
        try {
            ReadTest(TestLocation::FromCommandLine(), 1);
            ADD_FAILURE() << refusal.name << ": accepted";
        } catch (const Exception& error) {
            const std::string message = Utf8(error);
            EXPECT_NE(message.find(refusal.expected), std::string::npos) << refusal.name << ": " << message;
            if (refusal.namesTheTable)
                EXPECT_NE(message.find("テーブル '" + tables.Code()), std::string::npos) << refusal.name << ": " << message;
        }
    }
}

TEST(ReadTest, AnEvaluationTableWithoutRecordsNeedsNoStr) {
    // The evaluation screen reads STR only from a record.
    TestTables tables;
    WriteGoodTest(tables);
    tables.Write("e", {{"TEXT"}});
    EXPECT_EQ(ReadTest(TestLocation::FromCommandLine(), 1).comments[0], "");
}
}  // namespace
