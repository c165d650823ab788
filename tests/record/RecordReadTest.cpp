// Records read back: the CSV cells, record files, times, and database URIs.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/text/CodePage.h"
#include "record/DatabaseUri.h"
#include "record/RecordColumns.h"
#include "record/RecordCsv.h"
#include "record/RecordFile.h"
#include "record/RecordFileReader.h"
#include "record/RecordRow.h"
#include "record/RecordTime.h"

namespace {
std::string Refusal(const auto& action) {
    try {
        action();
    } catch (const ERecordError& error) {
        return ShiftJisToUtf8(error.Message().View());
    }
    return "";
}

std::string HeaderAnd(const std::string& rows) { return RecordHeader() + rows; }

std::string RowOf(std::size_t cells, const std::string& first = "x") {
    std::vector<std::string> values(cells);
    values[0] = first;
    return CsvRow(values);
}
}  // namespace

TEST(RecordCsv, CellsComeBackAsWrittenWithLineBreaksAsLf) {
    const std::vector<std::string> cells = {"", "plain", "a,b", "say \"hi\"", "two\nlines", "cr\r\nlf", "lone\rcr", "$$;\\"};
    const std::vector<CsvRecordRow> rows = ReadCsvRows(CsvRow(cells) + CsvRow({"last"}), "t");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"", "plain", "a,b", "say \"hi\"", "two\nlines", "cr\nlf", "lone\ncr", "$$;\\"}));
    EXPECT_EQ(rows[1].line, 5) << "the first row spans four lines";
    EXPECT_EQ(rows[1].cells, std::vector<std::string>{"last"});
}

TEST(RecordCsv, BrokenQuotingIsAnErrorNamingItsLine) {
    EXPECT_NE(Refusal([] { ReadCsvRows("a\r\n\"open,\r\nb\r\n", "f.csv"); }).find("f.csv の 2 行目の引用符が閉じていません"),
              std::string::npos);
    EXPECT_NE(Refusal([] { ReadCsvRows("\"x\"y\r\n", "f.csv"); }).find("1 行目で、引用符で囲んだ値の後に"), std::string::npos);
}

TEST(RecordFileReader, ReadsRowsOfTheRecordsColumnsOnly) {
    const std::size_t columns = RecordColumns().size();
    EXPECT_TRUE(ReadRecordBytes(HeaderAnd(""), "r.csv").empty());
    const std::vector<RecordedSitting> two = ReadRecordBytes(HeaderAnd(RowOf(columns, "a") + RowOf(columns, "b")), "r.csv");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].Cell("開始"), "b");
    EXPECT_NE(Refusal([] { ReadRecordBytes("開始,終了\r\n", "r.csv"); }).find("結果の記録ではありません"), std::string::npos);
    EXPECT_NE(Refusal([&] { ReadRecordBytes(HeaderAnd(RowOf(columns) + RowOf(columns - 1)), "r.csv"); })
                  .find("3 行目は、列が 24 個ではなく 23 個です"),
              std::string::npos);
}

TEST(RecordFileReader, AFileBegunWithTheEarlier23ColumnsReadsWithNoExtraTime) {
    const std::size_t columns = RecordColumns().size() - 1;
    const std::string bytes = RecordHeader(RecordLayout::Original) + RowOf(columns, "a") + RowOf(columns, "b");
    const std::vector<RecordedSitting> sittings = ReadRecordBytes(bytes, "old.csv");
    ASSERT_EQ(sittings.size(), 2u);
    for (const RecordedSitting& sitting : sittings) {
        EXPECT_EQ(sitting.cells.size(), RecordColumns().size());
        EXPECT_EQ(sitting.Cell("延長"), "");
    }
    EXPECT_EQ(sittings[1].Cell("開始"), "b");
    // Rows of the file's own width only: a 24-column row in it is an error.
    EXPECT_NE(Refusal([&] { ReadRecordBytes(bytes + RowOf(columns + 1), "old.csv"); }).find("列が 23 個ではなく 24 個です"),
              std::string::npos);
}

TEST(RecordTime, TextsOfEveryOffsetNameTheirMoment) {
    const auto moment = std::chrono::system_clock::from_time_t(1797475009);
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/St_Johns", "Asia/Kolkata"}) {
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(ParseLocalTimeText(LocalTimeText(moment)), moment) << zone;
    }
    unsetenv("TZ");
    tzset();
    for (const char* bad : {"", "2026-12-17 11:36:49+09:00", "2026-12-17T11:36:49Z", "2026-13-17T11:36:49+09:00", "2026-12-17T11:36:49+0900"})
        EXPECT_EQ(ParseLocalTimeText(bad), std::nullopt) << bad;
}

TEST(DatabaseUri, ThePasswordIsNeverPartOfWhatIsShown) {
    struct Case {
        const char* uri;
        const char* shown;
    };
    const Case cases[] = {
        {"postgresql://seat:pw@db.example:5433/results", "postgresql://seat@db.example:5433/results"},
        {"postgres://db.example/results?password=pw&sslmode=require", "postgresql://db.example/results?sslmode=require"},
        {"postgresql:///results?host=/run/postgresql&user=seat", "postgresql://seat@%2Frun%2Fpostgresql/results"},
        {"postgresql://seat:pw@[::1]:5432/r", "postgresql://seat@[::1]:5432/r"},
    };
    for (const Case& c : cases) {
        const DatabaseUri uri(c.uri);
        EXPECT_EQ(uri.WithoutPassword(), c.shown);
        EXPECT_TRUE(DatabaseUri(uri.WithoutPassword()).SameDatabase(uri)) << c.uri;
    }
    EXPECT_TRUE(DatabaseUri("postgresql://seat@h/r").SameDatabase(DatabaseUri("postgresql://seat:x@h:5432/r?sslmode=require")));
    EXPECT_FALSE(DatabaseUri("postgresql://seat@h/r").SameDatabase(DatabaseUri("postgresql://admin@h/r")));
    EXPECT_FALSE(DatabaseUri("postgresql://seat@h/r").SameDatabase(DatabaseUri("postgresql://seat@h:5433/r")));
    const std::string refused = Refusal([] { DatabaseUri("postgresql://seat:hunter2@[::1/r?password=hunter2"); });
    EXPECT_NE(refused.find("URI を読めません"), std::string::npos);
    EXPECT_EQ(refused.find("hunter2"), std::string::npos) << refused;
    EXPECT_EQ(LibpqMessage("connection refused\n\tIs the server running?\n"), "connection refused Is the server running?");
    EXPECT_TRUE(IsDatabaseUri("postgres://h/r"));
    EXPECT_FALSE(IsDatabaseUri("postgresql:/h/r"));
    EXPECT_FALSE(IsDatabaseUri("record.csv"));
}
