#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "TestFolder.h"
#include "TestRows.h"
#include "platform/db/AsciiCase.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "testdata/BandTexts.h"
#include "testdata/TestHeader.h"
#include "tools/velquora-check/ExportTest.h"

namespace {
std::string Utf8(const Exception& error) { return ShiftJisToUtf8(error.Message().View()); }

// What the program reads of a test, through its own reading functions.
struct ReadBack {
    TestHeader header;
    std::vector<TBody> bodies;
    BandTexts comments;
    std::int64_t records[3] = {0, 0, 0};
};

ReadBack Read(const TestLocation& location) {
    ReadBack read;
    TTable table;
    location.Open(table, "h");
    read.records[0] = table.RecordCount();
    read.header = ReadTestHeader(&table);
    location.Open(table, "b");
    read.records[1] = table.RecordCount();
    ReadQuestionGroups(&table, read.bodies);
    location.Open(table, "e");
    read.records[2] = table.RecordCount();
    read.comments = ReadBandTexts(&table, location.TableName("e"));
    return read;
}

void ExpectSameTest(const TestLocation& original, const TestLocation& exported) {
    const ReadBack a = Read(original);
    const ReadBack b = Read(exported);
    EXPECT_EQ(a.header.Name, b.header.Name);
    EXPECT_EQ(a.header.CategoryCount, b.header.CategoryCount);
    EXPECT_EQ(a.header.CategoryList, b.header.CategoryList);
    EXPECT_EQ(a.header.QuestionTotal, b.header.QuestionTotal);
    EXPECT_EQ(a.header.OutCount, b.header.OutCount);
    EXPECT_EQ(a.header.TimeLimit, b.header.TimeLimit);
    EXPECT_EQ(a.header.EvaCount, b.header.EvaCount);
    EXPECT_EQ(a.header.EvaList, b.header.EvaList);
    ASSERT_EQ(a.bodies.size(), b.bodies.size());
    for (std::size_t g = 0; g < a.bodies.size(); ++g) {
        EXPECT_EQ(a.bodies[g].Question, b.bodies[g].Question) << g;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(a.bodies[g].Answers[k], b.bodies[g].Answers[k]) << g;
            for (int c = 0; c < 3; ++c) EXPECT_EQ(a.bodies[g].Marks[k][c], b.bodies[g].Marks[k][c]) << g;
        }
    }
    EXPECT_EQ(a.comments, b.comments);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(a.records[t], b.records[t]) << t;
}

// Every test among the made Paradox tables: a code whose h, b and e tables are all there.
std::vector<std::string> ParadoxTestCodes(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > 3 && EqualsIgnoringAsciiCase(file.substr(file.size() - 3), ".db"))
            names.push_back(file.substr(0, file.size() - 3));
    }
    std::vector<std::string> codes;
    for (const std::string& name : names) {
        if (name.empty() || name.back() != 'h') continue;
        const std::string code = name.substr(0, name.size() - 1);
        const auto has = [&](const char* suffix) { return std::find(names.begin(), names.end(), code + suffix) != names.end(); };
        if (has("b") && has("e")) codes.push_back(code);
    }
    return codes;
}

TEST(Export, AParadoxTestReadsBackTheSameFromCsv) {
    const std::filesystem::path made = std::filesystem::path(VELQUORA_SHARED_FIXTURES) / "paradox" / "made";
    if (!std::filesystem::is_directory(made)) GTEST_SKIP() << "no made Paradox fixtures in " << made;
    const std::vector<std::string> codes = ParadoxTestCodes(made);
    ASSERT_FALSE(codes.empty());
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        TestFolder folder;
        const TestLocation original(made.string(), code);
        ExportTest(original, folder.Path(), false);
        const TestLocation exported(folder.Path().string(), code);
        EXPECT_EQ(exported.FileName("b"), code + "b.csv");
        ExpectSameTest(original, exported);
    }
}

TEST(Export, QuotesWhatNeedsItAndKeepsEveryText) {
    TestFolder source;
    TestRows rows = TestRows::Clean();
    rows.Header("NAME") = "名前, \"引用\" つき";
    rows.Header("LIMIT") = " $A";  // read as 10
    rows.questions[1][0] = "二行の\r\n問題";
    rows.questions[2][0] = "改行だけ\nの答え";
    rows.questions[3][0] = " 前後に空白 ";
    rows.evaluation.push_back({""});  // an empty last comment is still a record
    rows.Write(source, "q");
    TestFolder target;
    ExportTest(TestLocation(source.Path().string(), "q"), target.Path(), false);
    ExpectSameTest(TestLocation(source.Path().string(), "q"), TestLocation(target.Path().string(), "q"));

    // Code page 932 without a byte-order mark; quoted only where needed; CRLF.
    const std::string header = target.Read("qh.csv");
    EXPECT_EQ(header, "NAME,CATEGORYCOUNT,CATEGORY,TOTAL,OUT,LIMIT,EVACOUNT,EVA\r\n\"" +
                          Utf8ToShiftJisLossy("名前, \"\"引用\"\" つき") + "\",2,\"" + Utf8ToShiftJisLossy("論理力,記憶力,") +
                          "\",6,5,10,3,\"30,40,31,\"\r\n");
    EXPECT_TRUE(target.Read("qe.csv").ends_with("\r\n\"\"\r\n"));
    EXPECT_NE(target.Read("qb.csv").find("\r\n\"" + Utf8ToShiftJisLossy("改行だけ\nの答え") + "\",A,@,@\r\n"),
              std::string::npos);
}

TEST(Export, ReplacesAFileOnlyWhenToldAndNeverBesideAnotherOfItsName) {
    TestFolder source;
    TestRows::Clean().Write(source, "o");
    const TestLocation location(source.Path().string(), "o");
    TestFolder target;
    ExportTest(location, target.Path() / "new", false);  // a missing folder is made

    try {
        ExportTest(location, target.Path() / "new", false);
        ADD_FAILURE();
    } catch (const Exception& error) {
        EXPECT_NE(Utf8(error).find("oh.csv' は既にあります。上書きするには --force"), std::string::npos) << Utf8(error);
    }
    EXPECT_NO_THROW(ExportTest(location, target.Path() / "new", true));

    // Another file of the same name, as a case-insensitive file system
    // sees it, would make two files of one table.
    target.WriteCsv("oB.csv", {{"x"}});
    for (const bool overwrite : {false, true}) {
        try {
            ExportTest(location, target.Path(), overwrite);
            ADD_FAILURE();
        } catch (const Exception& error) {
            EXPECT_NE(Utf8(error).find("のファイル 'oB.csv' があります"), std::string::npos) << Utf8(error);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(target.Path() / "oh.csv"));  // nothing was written

    // A table that cannot be read is not exported.
    std::filesystem::remove(source.Path() / "oe.csv");
    EXPECT_THROW(ExportTest(location, target.Path() / "other", false), EDatabaseError);
    EXPECT_FALSE(std::filesystem::exists(target.Path() / "other"));
}

TEST(Export, ForceReplacesLinksInTheFolderAndRefusesTheTestsOwnFolder) {
    TestFolder source, target, elsewhere;
    TestRows::Clean().Write(source, "o");
    const TestLocation location(source.Path().string(), "o");
    std::ofstream(elsewhere.Path() / "table") << "outside";
    std::filesystem::create_symlink(elsewhere.Path() / "table", target.Path() / "oh.csv");
    std::filesystem::create_symlink(elsewhere.Path() / "made", target.Path() / "ob.csv");
    ExportTest(location, target.Path(), true);
    EXPECT_EQ(elsewhere.Read("table"), "outside");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() / "made"));
    for (const char* name : {"oh.csv", "ob.csv", "oe.csv"})
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target.Path() / name))) << name;
    ExpectSameTest(location, TestLocation(target.Path().string(), "o"));

    const std::string before = source.Read("oh.csv");
    std::filesystem::create_directory_symlink(source.Path(), target.Path() / "link");
    for (const std::filesystem::path& out : {source.Path(), target.Path() / "link"}) {
        try {
            ExportTest(location, out, true);
            ADD_FAILURE() << out;
        } catch (const Exception& error) {
            EXPECT_NE(Utf8(error).find("はテストのフォルダです"), std::string::npos) << Utf8(error);
        }
    }
    EXPECT_EQ(source.Read("oh.csv"), before);
}
}  // namespace
