#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestTables.h"
#include "platform/text/CodePage.h"
#include "platform/text/CommandLine.h"
#include "platform/text/Exception.h"
#include "testdata/BandTexts.h"
#include "testdata/OpenTestTable.h"
#include "testdata/TestCode.h"
#include "testdata/TestHeader.h"
#include "testdata/TestLimits.h"

namespace {
std::string Utf8(const Exception& error) { return ShiftJisToUtf8(error.Message().View()); }

TEST(TableDirectory, IsTheProgramsDirectoryWithoutItsTrailingSeparator) {
    struct Case {
        const char* program;
        const char* subFolder;
        const char* directory;
    };
    const Case cases[] = {
        {"/opt/velquora/bin/velquora", "", "/opt/velquora/bin"},
        {"/velquora", "", "/"},
        {"velquora", "", ""},
        {"/opt/v/velquora", "tests/", "/opt/v/tests"},
        {"/opt/予定/velquora", "", "/opt/予定"},
        {"//velquora", "", "//"},
    };
    for (const Case& c : cases) EXPECT_EQ(TableDirectory(c.program, c.subFolder), c.directory) << c.program;
}

TEST(OpenTestTable, FindsTablesBesideTheProgramOnTheirFirstRecord) {
    TestTables tables;
    tables.WriteEvaluation({"first", "second"});
    TTable table;
    ASSERT_TRUE(OpenTestTable(&table, tables.Code() + "e", ""));
    EXPECT_EQ(table.DatabaseName, TestTables::ProgramDirectory().string());
    EXPECT_EQ(table.TableType, ttParadox);
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(table.FieldByName("STR")->AsString(), "first");
    // A second open on the same component closes the first table.
    table.Next();
    ASSERT_TRUE(OpenTestTable(&table, tables.Code() + "e", ""));
    EXPECT_EQ(table.RecNo(), 1);
}

TEST(OpenTestTable, AMissingTableRaisesTheComponentsError) {
    TestTables tables;
    TTable table;
    EXPECT_THROW(OpenTestTable(&table, tables.Code() + "h", ""), EDatabaseError);
}

TEST(TestCode, RefusesCodesThatAreNoPlainFileName) {
    for (const char* code : {"../x", "a/b", ".", "..", "a\\b", "/abs"}) {
        TestTables tables(code);
        try {
            TestTableName("h");
            ADD_FAILURE() << code;
        } catch (const ETestError& error) {
            EXPECT_NE(Utf8(error).find(std::string("'") + code + "'"), std::string::npos) << Utf8(error);
        }
    }
    TestTables plain("..x");
    EXPECT_EQ(TestTableName("b"), "..xb");
}

TEST(ReadTestHeader, ReadsTheFirstRecordOnly) {
    TestTables tables;
    tables.Write("h", {{"NAME", "CATEGORYCOUNT", "CATEGORY", "TOTAL", "OUT", "LIMIT", "EVACOUNT", "EVA"},
                       {"Test", "2", "a,b,", "6", "5", "$A", "3", "30,40,31,"},
                       {"Other", "9", "", "9", "9", "9", "9", ""}});
    TTable table;
    ASSERT_TRUE(OpenTestTable(&table, tables.Code() + "h", ""));
    const TestHeader header = ReadTestHeader(&table);
    EXPECT_EQ(header.Name, "Test");
    EXPECT_EQ(header.CategoryCount, 2);
    EXPECT_EQ(header.CategoryList, "a,b,");
    EXPECT_EQ(header.QuestionTotal, 6);
    EXPECT_EQ(header.OutCount, 5);
    EXPECT_EQ(header.TimeLimit, 10);
    EXPECT_EQ(header.EvaCount, 3);
    EXPECT_EQ(header.EvaList, "30,40,31,");
}

TEST(ReadTestHeader, AMissingFieldNamesTheComponentAndField) {
    TestTables tables;
    tables.Write("h", {{"NAME", "CATEGORYCOUNT"}, {"Test", "2"}});
    TTable table;
    ASSERT_TRUE(OpenTestTable(&table, tables.Code() + "h", ""));
    try {
        ReadTestHeader(&table);
        FAIL();
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(Utf8(error), "Table: 項目 'CATEGORY' が見つかりません");
    }
}

std::vector<TBody> ReadGroups(TestTables& tables, const std::vector<std::vector<std::string>>& rows) {
    tables.Write("b", rows);
    TTable table;
    EXPECT_TRUE(OpenTestTable(&table, tables.Code() + "b", ""));
    std::vector<TBody> bodies;
    ReadQuestionGroups(&table, bodies);
    return bodies;
}

TEST(ReadQuestionGroups, ReadsGroupsOfFourInTableOrder) {
    TestTables tables;
    const std::vector<TBody> bodies = ReadGroups(
        tables, {{"STR", "CATEGORY0", "CATEGORY1", "CATEGORY2"},
                 {"Q1", "x", "y", "z"}, {"a1", "A", "@", "@"}, {"a2", "@", "B", "@"}, {"a3", "@", "@", ""},
                 {"Q2", "@", "@", "@"}, {"b1", "B", "B", "B"}, {"b2", "@", "@", "@"}, {"b3", "A", "A", "A"}});
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].Question, "Q1");
    EXPECT_EQ(bodies[0].Answers[2], "a3");
    EXPECT_EQ(bodies[0].Marks[0][0], "A");
    EXPECT_EQ(bodies[0].Marks[1][1], "B");
    EXPECT_EQ(bodies[0].Marks[2][2], "");
    EXPECT_EQ(bodies[1].Question, "Q2");
    EXPECT_EQ(bodies[1].Marks[2][0], "A");
}

TEST(ReadQuestionGroups, CompletesAnIncompleteLastGroupFromTheLastRecord) {
    TestTables tables;
    // 4N + 1 records: the last group is the last record four times over.
    std::vector<TBody> bodies = ReadGroups(
        tables, {{"STR", "CATEGORY0", "CATEGORY1", "CATEGORY2"},
                 {"Q1", "@", "@", "@"}, {"a1", "A", "@", "@"}, {"a2", "@", "B", "@"}, {"a3", "@", "@", "@"},
                 {"last", "A", "B", "@"}});
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1].Question, "last");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bodies[1].Answers[k], "last");
        EXPECT_EQ(bodies[1].Marks[k][0], "A");
        EXPECT_EQ(bodies[1].Marks[k][1], "B");
        EXPECT_EQ(bodies[1].Marks[k][2], "@");
    }
    // 4N + 2 records: the question from 4N + 1, every answer from 4N + 2.
    bodies = ReadGroups(tables, {{"STR", "CATEGORY0", "CATEGORY1", "CATEGORY2"},
                                 {"Q", "@", "@", "@"}, {"only", "B", "@", "A"}});
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].Question, "Q");
    EXPECT_EQ(bodies[0].Answers[0], "only");
    EXPECT_EQ(bodies[0].Answers[2], "only");
    EXPECT_EQ(bodies[0].Marks[2][2], "A");
    EXPECT_TRUE(ReadGroups(tables, {{"STR", "CATEGORY0", "CATEGORY1", "CATEGORY2"}}).empty());
}

// Each field is looked up when the first group first reads it: a missing
// field is named in that order, and a table with no records reads none.
TEST(ReadQuestionGroups, NamesTheFirstMissingFieldAGroupReads) {
    struct Case {
        std::vector<std::string> fields;
        const char* error;  // nullptr: no error
    };
    const Case cases[] = {
        {{"TEXT", "CATEGORY0", "CATEGORY1", "CATEGORY2"}, "Table: 項目 'STR' が見つかりません"},
        {{"STR", "CATEGORY1"}, "Table: 項目 'CATEGORY0' が見つかりません"},
        {{"STR", "CATEGORY0", "CATEGORY2"}, "Table: 項目 'CATEGORY1' が見つかりません"},
    };
    for (const Case& c : cases) {
        TestTables tables;
        const std::vector<std::string> record(c.fields.size(), "@");
        try {
            ReadGroups(tables, {c.fields, record, record, record, record});
            ADD_FAILURE() << c.error;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(Utf8(error), c.error);
        }
        EXPECT_TRUE(ReadGroups(tables, {c.fields}).empty()) << c.error;
    }
}

TEST(TestLimits, RefuseTestsBeyondTheFixedSizes) {
    struct Case {
        const char* name;
        std::int32_t categories, total, out;
        std::size_t groups;
        const char* field;  // nullptr: accepted
    };
    const Case cases[] = {
        {"within every limit", 3, 6, 5, 6, nullptr},
        {"negative total and category count", -1, -5, 1, 2, nullptr},
        {"four categories", 4, 6, 5, 6, "CATEGORYCOUNT"},
        {"total beyond the groups", 3, 7, 5, 6, "TOTAL"},
        {"out of zero", 3, 6, 0, 6, "OUT"},
        {"out as many as the groups", 3, 6, 6, 6, "OUT"},
        {"one group only", 3, 1, 1, 1, "OUT"},
    };
    for (const Case& c : cases) {
        TestHeader header;
        header.CategoryCount = c.categories;
        header.QuestionTotal = c.total;
        header.OutCount = c.out;
        try {
            CheckQuestionLimits("sampleh", header, c.groups);
            EXPECT_EQ(c.field, nullptr) << c.name;
        } catch (const ETestError& error) {
            ASSERT_NE(c.field, nullptr) << c.name << ": " << Utf8(error);
            EXPECT_NE(Utf8(error).find("テーブル 'sampleh' の項目 '" + std::string(c.field) + "'"), std::string::npos)
                << Utf8(error);
        }
    }
    EXPECT_THROW(CheckBandCount("h", 20), ETestError);
    EXPECT_NO_THROW(CheckBandCount("h", 19));
    EXPECT_THROW(CheckEvaluationRecords("e", 21), ETestError);
    EXPECT_NO_THROW(CheckEvaluationRecords("e", 20));
}
TEST(OpenTestTable, OpensInAGivenDirectoryAndTakesAGivenCode) {
    TestTables tables;
    tables.WriteEvaluation({"first"});
    TTable table;
    const AnsiString directory(TestTables::ProgramDirectory().string());
    ASSERT_TRUE(OpenTestTableIn(&table, directory, TestTableName(AnsiString(tables.Code()), "e")));
    EXPECT_EQ(table.DatabaseName, directory);
    EXPECT_EQ(table.FieldByName("STR")->AsString(), "first");
    EXPECT_THROW(TestTableName(AnsiString("a/b"), "e"), ETestError);
}

TEST(ReadBandTexts, GivesRecordNItsCommentAtBandNMinusOne) {
    TestTables tables;
    tables.WriteEvaluation({"zero", "", "two"});
    TTable table;
    ASSERT_TRUE(OpenTestTable(&table, tables.Code() + "e", ""));
    const BandTexts texts = ReadBandTexts(&table, tables.Code() + "e");
    EXPECT_EQ(texts[0], "zero");
    EXPECT_EQ(texts[1], "");
    EXPECT_EQ(texts[2], "two");
    EXPECT_EQ(texts[3], "");

    tables.WriteEvaluation(std::vector<std::string>(21, "many"));
    ASSERT_TRUE(OpenTestTable(&table, tables.Code() + "e", ""));
    EXPECT_THROW(ReadBandTexts(&table, tables.Code() + "e"), ETestError);
}
}  // namespace
