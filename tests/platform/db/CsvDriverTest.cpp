#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/db/csv/CsvDriver.h"
#include "platform/text/CodePage.h"

namespace {
using Rows = std::vector<std::vector<std::string>>;

std::string Sjis(std::string_view utf8) {
    std::string shiftJis;
    EXPECT_TRUE(Utf8ToShiftJis(utf8, shiftJis));
    return shiftJis;
}

const std::string kBom = "\xEF\xBB\xBF";

// Every field name and every cell, read through the driver.
struct ReadTable {
    std::vector<std::string> names;
    Rows records;
};

ReadTable ReadCsv(std::string_view bytes) {
    TempFolder folder;
    const auto reader = CsvDriver().Open(folder.Write("t.csv", bytes));
    ReadTable table;
    for (const FieldInfo& field : reader->Fields()) {
        EXPECT_EQ(field.kind, FieldValue::Kind::Text);
        table.names.push_back(field.name);
    }
    for (std::int64_t record = 0; record < reader->RecordCount(); ++record) {
        table.records.emplace_back();
        for (int field = 0; field < static_cast<int>(table.names.size()); ++field) {
            const FieldValue value = reader->Value(record, field);
            EXPECT_EQ(value.kind, FieldValue::Kind::Text);
            table.records.back().push_back(value.bytes.ToStdString());
        }
    }
    return table;
}

struct GoodCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> names;
    Rows records;
};

TEST(CsvDriver, ReadsRowsAsTheSpreadsheetWroteThem) {
    const GoodCase cases[] = {
        {"LF line ends", "A,B\n1,2\n3,4\n", {"A", "B"}, {{"1", "2"}, {"3", "4"}}},
        {"CRLF, no final line end", "A,B\r\n1,2\r\n3,4", {"A", "B"}, {{"1", "2"}, {"3", "4"}}},
        {"quoted comma, doubled quotes, line break in quotes",
         "A,B\r\n\"x,y\",\"say \"\"hi\"\"\"\r\n\"line1\r\nline2\",\"\"\r\n",
         {"A", "B"},
         {{"x,y", "say \"hi\""}, {"line1\r\nline2", ""}}},
        {"quoted header and CRLF after a quoted cell", "\"A\",\"B\"\r\n\"1\",\"2\"\r\n", {"A", "B"}, {{"1", "2"}}},
        {"empty cells are empty texts", "A,B,C\n,,\n", {"A", "B", "C"}, {{"", "", ""}}},
        {"blank lines at the end are no records", "A,B\n1,2\n\n\r\n", {"A", "B"}, {{"1", "2"}}},
        {"header only", "A,B\n", {"A", "B"}, {}},
        {"header without line end", "A,B", {"A", "B"}, {}},
        {"one field: a blank line before a record is an empty record", "A\nx\n\ny\n\n", {"A"},
         {{"x"}, {""}, {"y"}}},
        {"a CR inside a quoted header name is no line end", "\"A\rB\",C\n1,2\n", {"A\rB", "C"}, {{"1", "2"}}},
        {"a quote inside an unquoted cell is a character", "A\nab\"c\n", {"A"}, {{"ab\"c"}}},
        {"code page 932 bytes pass unchanged, 0x5C trail bytes too", "STR\n\x95\x5c\x8e\xa6\n", {"STR"},
         {{"\x95\x5c\x8e\xa6"}}},
        {"UTF-8 with byte-order mark becomes code page 932", kBom + "名前,B\n表示,①\n",
         {Sjis("名前"), "B"}, {{Sjis("表示"), Sjis("①")}}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadTable table = ReadCsv(c.bytes);
        EXPECT_EQ(table.names, c.names);
        EXPECT_EQ(table.records, c.records);
    }
}

struct BadCase {
    std::string bytes;
    const char* message;  // a part of the error, in UTF-8
};

TEST(CsvDriver, RefusesDamagedFilesNamingRowAndField) {
    const BadCase cases[] = {
        {"", "ファイルが空です"},
        {kBom, "ファイルが空です"},
        {"\nA\n", "1 行目 (項目名の行) が空です"},
        {"A,,C\n", "1 行目 (項目名の行) の 2 番目の項目名が空です"},
        {"STR,Str\n", "項目名 'Str' が二度あります"},
        {"A,B\n1\n", "2 行目に項目 'B' がありません: この行の項目は 1 個、項目名の行は 2 個です"},
        {"A,B\n1,2\n1,2,3\n", "3 行目の項目が多すぎます: この行の項目は 3 個、項目名の行は 2 個です"},
        {"A,B\n1,2\n\n3,4\n", "3 行目に項目 'B' がありません"},
        {"A,B\n1,\"open\n2,3\n", "2 行目の項目 'B' が \" で始まっていますが、閉じる \" がありません"},
        {"A,B\n\"x\"y,2\n", "2 行目の項目 'A' で、閉じる \" の後にコンマか改行でない文字があります"},
        {"A,B\n1,\"x\"\r", "2 行目の項目 'B' で、閉じる \""},
        {"A\n1,\"2\n", "2 行目の項目 (左から 2 番目) が \" で始まって"},
        {"\"A,B\n", "1 行目の項目 (左から 1 番目) が \" で始まって"},
        {kBom + "A,B\n1,x😀\n", "2 行目の項目 'B' の文字 U+1F600 はコードページ 932 (Shift-JIS) で表せません"},
        {kBom + "A,B\n1,\u00e9\u00a9\n", "2 行目の項目 'B' の文字 U+00E9 はコードページ 932"},
        {kBom + "A,B\n1,\"a\nb\xff\"\n", "2 行目の項目 'B' のバイト FF は UTF-8 として正しくありません"},
        {kBom + "A,名前\xe5\x90\n", "1 行目の項目 (左から 2 番目) のバイト E5 は UTF-8 として正しくありません"},
        {"A,B\r1,2\r", "行の終わりが CR だけです"},
        {kBom + "A\r", "行の終わりが CR だけです"},
        // A cell's line break is LF even where the rows end in CR alone.
        {"STR,CATEGORY0\r\"a\nb\",A\r", "行の終わりが CR だけです"},
        {"\"STR\",\"CATEGORY0\"\r\"a\nb\",\"A\"\r\"c\",\"@\"\r", "行の終わりが CR だけです"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        try {
            ReadCsv(c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const TableDamaged& damaged) {
            EXPECT_NE(std::string(damaged.what()).find(c.message), std::string::npos) << damaged.what();
        }
    }
}

TEST(CsvDriver, ReadsRecordsInAnyOrder) {
    TempFolder folder;
    const auto reader = CsvDriver().Open(folder.Write("t.csv", "A,B\n1,\"x\"\"\"\n2,y\n"));
    EXPECT_EQ(reader->Value(1, 1).bytes, "y");
    EXPECT_EQ(reader->Value(0, 1).bytes, "x\"");
    EXPECT_EQ(reader->Value(0, 0).bytes, "1");
    EXPECT_EQ(reader->Value(1, 0).bytes, "2");
}

TEST(CsvDriver, ReportsAFileItCannotRead) {
    TempFolder folder;
    EXPECT_THROW(CsvDriver().Open(folder.Path() / "missing.csv"), std::system_error);
    EXPECT_THROW(CsvDriver().Open(folder.Path()), std::system_error);
}
}  // namespace
