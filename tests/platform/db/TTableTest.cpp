#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "TempFolder.h"
#include "paradox/TinyParadoxTable.h"
#include "platform/db/TTable.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
std::string Utf8(const Exception& error) { return ShiftJisToUtf8(error.Message().View()); }

// The error's message in UTF-8, or a note that there was none.
template <typename Action>
std::string DatabaseErrorOf(Action action) {
    try {
        action();
    } catch (const EDatabaseError& error) {
        return Utf8(error);
    }
    return "(no error)";
}

class TTableTest : public ::testing::Test {
protected:
    void OpenTable(const std::string& name) {
        table.DatabaseName = folder.Path().string();
        table.TableName = name;
        table.TableType = ttParadox;
        table.Open();
    }
    std::string Folder() const { return folder.Path().string(); }

    TempFolder folder;
    TTable table;
};

TEST_F(TTableTest, WalksRecordsAndStaysOnTheLastAtEof) {
    folder.Write("xb.csv", "STR,N\nfirst,1\nsecond,2\nthird,3\n");
    OpenTable("xb");
    ASSERT_TRUE(table.Active());
    EXPECT_TRUE(table.Exists());
    EXPECT_EQ(table.RecordCount(), 3);
    std::vector<std::string> seen;
    while (!table.Eof()) {
        seen.push_back(table.FieldByName("STR")->AsString().ToStdString() + "@" + std::to_string(table.RecNo()));
        table.Next();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first@1", "second@2", "third@3"}));
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(table.FieldByName("N")->AsInteger(), 3);
    table.Next();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecNo(), 3);

    table.First();
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(table.FieldByName("STR")->AsString(), "first");
}

TEST_F(TTableTest, EmptyTableIsAtEofAtOnce) {
    folder.Write("xe.csv", "STR\r\n");
    OpenTable("xe");
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecNo(), 0);
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.FieldByName("STR")->AsString(), "");
    table.Next();
    EXPECT_TRUE(table.Eof());
}

TEST_F(TTableTest, FindsFieldsCaseInsensitivelyAndNamesAMissingOne) {
    folder.Write("xh.csv", "Name,CategoryCount\nsample, 3\n");
    OpenTable("xh");
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "sample");
    EXPECT_EQ(table.FieldByName("categorycount")->AsInteger(), 3);
    try {
        table.FieldByName("STR");
        FAIL() << "no error";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message(), AnsiString("Table: ") + Format("項目 '%s' が見つかりません", {"STR"}));
    }
}

TEST_F(TTableTest, AFieldStandsForItsPositionInWhicheverTableIsOpen) {
    const AnsiString a("A"), b("BB"), lowerB("bb");
    folder.Write("xf.csv", "A,BB,C\na1,b1,c1\na2,b2,c2\n");
    folder.Write("xg.csv", "BB,A\nb3,a3\n");
    OpenTable("xf");
    std::vector<std::string> seen;
    for (; !table.Eof(); table.Next())
        for (const AnsiString* name : {&a, &b, &lowerB, &b}) seen.push_back(table.FieldByName(*name)->AsString().ToStdString());
    TField* third = table.FieldByName("C");
    table.Close();
    OpenTable("xg");
    for (const AnsiString* name : {&a, &b, &lowerB, &a}) seen.push_back(table.FieldByName(*name)->AsString().ToStdString());
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "b1", "b1", "a2", "b2", "b2", "b2", "a3", "b3", "b3", "a3"}));
    // A field kept from a wider table reads nothing outside this one.
    const std::string beyond = "Table: テーブル 'xg' に 3 番目の項目はありません";
    EXPECT_EQ(DatabaseErrorOf([&] { third->AsString(); }), beyond);
    EXPECT_EQ(DatabaseErrorOf([&] { third->AsInteger(); }), beyond);
}

TEST_F(TTableTest, TextsReadAsIntegersByStrToInt) {
    folder.Write("xi.csv", "V\n42\n-7\n$1F\nabc\n\n4.0\n");
    OpenTable("xi");
    EXPECT_EQ(table.FieldByName("V")->AsInteger(), 42);
    table.Next();
    EXPECT_EQ(table.FieldByName("V")->AsInteger(), -7);
    table.Next();
    EXPECT_EQ(table.FieldByName("V")->AsInteger(), 31);
    for (const char* bad : {"'abc' は整数ではありません", "'' は整数ではありません", "'4.0' は整数ではありません"}) {
        table.Next();
        try {
            table.FieldByName("V")->AsInteger();
            ADD_FAILURE() << "no error for " << bad;
        } catch (const EConvertError& error) {
            EXPECT_EQ(Utf8(error), bad);
        }
    }
}

TEST_F(TTableTest, ResolvesTheNameCaseInsensitively) {
    folder.Write("XH.Csv", "NAME\nupper\n");
    OpenTable("xh");
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "upper");
}

TEST_F(TTableTest, RefusesTwoFilesForOneName) {
    const struct {
        const char* table;
        const char* first;
        const char* second;
    } cases[] = {{"x", "X.csv", "x.CSV"}, {"y", "Y.db", "y.csv"}};
    for (const auto& c : cases) {
        folder.Write(c.first, "NAME\na\n");
        folder.Write(c.second, "NAME\nb\n");
        const std::string message = DatabaseErrorOf([&] { OpenTable(c.table); });
        const std::string both = std::string("'") + c.first + "'、'" + c.second + "'";
        EXPECT_NE(message.find(both), std::string::npos) << message;
        EXPECT_NE(message.find(Folder()), std::string::npos) << message;
        EXPECT_FALSE(table.Active());
    }
}

TEST_F(TTableTest, NamesTheTableAndFolderOfEveryOpeningError) {
    folder.Write("xd.csv", "A,B\n1\n");
    std::filesystem::create_directory(folder.Path() / "xdir.csv");
    const struct {
        std::string table;
        std::string folder;
        std::string message;
    } cases[] = {
        {"xh", Folder(), "テーブル 'xh' がフォルダ '" + Folder() + "' にありません ("},
        {"xdir", Folder(), "テーブル 'xdir' のファイル 'xdir.csv' (フォルダ '" + Folder() + "') はフォルダです"},
        {"xh", Folder() + "/nowhere",
         "テーブル 'xh' を探すフォルダ '" + Folder() + "/nowhere' を読めません: そのようなファイルやフォルダはありません"},
        {"xd", Folder(),
         "テーブル 'xd' のファイル 'xd.csv' (フォルダ '" + Folder() + "') は壊れています: 2 行目に項目 'B' がありません"},
        {"", Folder(), "テーブル名が空です"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table + " in " + c.folder);
        table.DatabaseName = c.folder;
        table.TableName = c.table;
        const std::string message = DatabaseErrorOf([&] { table.Open(); });
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
        EXPECT_FALSE(table.Active());
    }
}

TEST_F(TTableTest, ReportsAnUnreadableFile) {
    const auto file = folder.Write("xu.csv", "A\n1\n");
    chmod(file.c_str(), 0);
    if (access(file.c_str(), R_OK) == 0) GTEST_SKIP() << "the file stays readable for this user (root)";
    const std::string message = DatabaseErrorOf([&] { OpenTable("xu"); });
    EXPECT_NE(message.find("'xu.csv' (フォルダ '" + Folder() + "') を読めません: 権限がありません"),
              std::string::npos)
        << message;
}

TEST_F(TTableTest, ClosesHarmlesslyAndReopensOnTheFirstRecord) {
    table.Close();
    EXPECT_FALSE(table.Active());
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecNo(), 0);

    folder.Write("xe.csv", "STR\none\ntwo\n");
    OpenTable("xe");
    table.Next();
    table.Open();  // already open: stays where it is
    EXPECT_EQ(table.RecNo(), 2);
    TField* field = table.FieldByName("STR");
    table.Close();
    table.Close();
    EXPECT_NE(DatabaseErrorOf([&] { field->AsString(); }).find("Table: テーブル 'xe' は開かれていません"),
              std::string::npos);
    EXPECT_NE(DatabaseErrorOf([&] { table.FieldByName("STR"); }).find("開かれていません"), std::string::npos);

    table.Open();
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(field->AsString(), "one");
}

// The header table of the shared demo test, written by another program.
TEST(TTableOnParadox, ReadsTheDemoHeaderTable) {
    const std::filesystem::path folder = std::filesystem::path(VELQUORA_SHARED_FIXTURES) / "paradox" / "made";
    if (!std::filesystem::exists(folder / "demoh.DB")) GTEST_SKIP() << "no shared fixtures at " << folder;
    TTable table;
    table.DatabaseName = folder.string();
    table.TableName = "demoh";
    table.TableType = ttParadox;
    table.Open();
    ASSERT_EQ(table.RecNo(), 1);
    EXPECT_EQ(ShiftJisToUtf8(table.FieldByName("NAME")->AsString().View()), "サンプル診断テスト");
    EXPECT_EQ(table.FieldByName("CATEGORYCOUNT")->AsInteger(), 3);
    EXPECT_EQ(table.FieldByName("CATEGORYCOUNT")->AsString(), "3");
    EXPECT_EQ(table.FieldByName("EVA")->AsString(), "30,40,31,");
    table.Next();
    EXPECT_TRUE(table.Eof());

    // The same values with TOTAL a long integer and LIMIT a number.
    table.Close();
    table.TableName = "DEMO2H";
    table.Open();
    EXPECT_EQ(table.FieldByName("TOTAL")->AsInteger(), 6);
    EXPECT_EQ(table.FieldByName("LIMIT")->AsInteger(), 5);
    EXPECT_EQ(table.FieldByName("LIMIT")->AsString(), "5");
}

TEST_F(TTableTest, ReadsParadoxValuesOfEveryKindAndNamesADamagedRecord) {
    TinyParadoxTable tiny;
    PutU8(tiny.db, TinyParadoxTable::FieldOffset(1, 3), 0x42);  // no logical value
    folder.Write("tiny.db", tiny.db);
    folder.Write("tiny.mb", tiny.mb);
    OpenTable("tiny");
    EXPECT_EQ(table.FieldByName("ID")->AsInteger(), 1);
    EXPECT_EQ(table.FieldByName("ID")->AsString(), "1");
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "alpha");
    EXPECT_EQ(table.FieldByName("BODY")->AsString(), "abc");
    EXPECT_EQ(table.FieldByName("FLAG")->AsString(), "True");
    EXPECT_EQ(table.FieldByName("FLAG")->AsInteger(), 1);
    table.Next();
    const std::string message = DatabaseErrorOf([&] { table.FieldByName("FLAG")->AsString(); });
    EXPECT_EQ(message.substr(0, message.find(": ")),
              "テーブル 'tiny' のファイル 'tiny.db' (フォルダ '" + Folder() + "') は壊れています")
        << message;
    EXPECT_NE(message.find("FLAG"), std::string::npos) << message;
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "beta");
    table.Next();
    EXPECT_EQ(table.FieldByName("FLAG")->AsString(), "");  // null
    EXPECT_EQ(table.FieldByName("FLAG")->AsInteger(), 0);
}
}  // namespace
