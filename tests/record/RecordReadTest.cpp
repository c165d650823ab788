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
// Returns the UTF-8 text of the ERecordError that action throws, or "" when it throws nothing, so
// an EXPECT_NE on find fails then. Other exception types pass through.
std::string Refusal(const auto& action) {
    try {
        action();
    } catch (const ERecordError& error) {
        return ShiftJisToUtf8(error.Message().View());
    }
    return "";
}

std::string HeaderAnd(const std::string& rows) { return RecordHeader() + rows; }

// Only the first cell is non-empty, and cells must be at least 1 because values[0] is set.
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
    // CRLF and a lone CR inside a cell both read back as LF.
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"", "plain", "a,b", "say \"hi\"", "two\nlines", "cr\nlf", "lone\ncr", "$$;\\"}));
    EXPECT_EQ(rows[1].line, 5) << "the first row spans four lines";
    EXPECT_EQ(rows[1].cells, std::vector<std::string>{"last"});
}

// A cell starting with =, +, -, @, a tab or a CR gets a leading apostrophe, and one already
// starting with an apostrophe gets a second; reading strips exactly one. "1-2" is left alone
// because only the first character counts, and a semicolon or tab inside forces quotes.
TEST(RecordCsv, FormulaStartsAreGuardedAndReadBackWithoutTheGuard) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"=1+1", "'=1+1"},
        {"+81", "'+81"},
        {"-2", "'-2"},
        {"@cmd", "'@cmd"},
        {"\tx", "\"'\tx\""},
        {"\rx", "\"'\nx\""},
        {"'=x", "''=x"},
        {"'", "''"},
        {"a;b", "\"a;b\""},
        {"a\tb", "\"a\tb\""},
        {"1-2", "1-2"},
        {std::string("a\0b", 3), "a\xEF\xBF\xBD" "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvCell(c.text), c.written) << c.text;
        const std::vector<CsvRecordRow> rows = ReadCsvRows(CsvRow({c.text}), "t");
        ASSERT_EQ(rows.size(), 1u);
        // Reading gives back the text except that a CR becomes LF and a NUL becomes the U+FFFD
        // bytes, which do not turn back into NUL.
        const std::string expected = c.text == "\rx" ? "\nx" : c.text.find('\0') != std::string::npos ? "a\xEF\xBF\xBD" "b" : c.text;
        EXPECT_EQ(rows[0].cells, std::vector<std::string>{expected}) << c.text;
    }
}

TEST(RecordCsv, BrokenQuotingIsAnErrorNamingItsLine) {
    EXPECT_NE(Refusal([] { ReadCsvRows("a\r\n\"open,\r\nb\r\n", "f.csv"); }).find("f.csv の 2 行目の引用符が閉じていません"),
              std::string::npos);
    EXPECT_NE(Refusal([] { ReadCsvRows("\"x\"y\r\n", "f.csv"); }).find("1 行目で、引用符で囲んだ値の後に"), std::string::npos);
}

TEST(RecordFileReader, ReadsRowsOfTheRecordsColumnsOnly) {
    const std::size_t columns = RecordColumns().size();
    // A header alone reads as no sittings, and a header unlike the record's refuses the whole
    // file.
    EXPECT_TRUE(ReadRecordBytes(HeaderAnd(""), "r.csv").sittings.empty());
    const std::vector<RecordedSitting> two =
        ReadRecordBytes(HeaderAnd(RowOf(columns, "a") + RowOf(columns, "b")), "r.csv").sittings;
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].Cell("開始"), "b");
    EXPECT_NE(Refusal([] { ReadRecordBytes("開始,終了\r\n", "r.csv"); }).find("結果の記録ではありません"), std::string::npos);
}

// Rows the writer keeps as they are, between whole rows: each is reported
// with its line and skipped, and every whole row around it is read.
TEST(RecordFileReader, ReportsDamagedRowsWithTheirLinesAndReadsEveryWholeRow) {
    const std::size_t columns = RecordColumns().size();
    // Erasing the byte at size-2 removes the CR of the row's CRLF, leaving a row ended by LF
    // alone.
    const auto endedWithLf = [&](const std::string& first) {
        std::string row = RowOf(columns, first);
        return row.erase(row.size() - 2, 1);
    };
    const std::string bytes = HeaderAnd(RowOf(columns, "1") +
                                        RowOf(columns - 1) +                                 // line 3: a column short
                                        "torn,ro" + "\r\n" +                                 // line 4: a row cut short
                                        RowOf(columns, "2") +                                // line 5
                                        "\"an open quote,\nacross two lines" + "\r\n" +     // lines 6 and 7
                                        endedWithLf("3") + endedWithLf("4") + "\r\n" +       // lines 8 to 10: another tool's
                                        RowOf(columns, "5") + "half");                       // line 12 lacks its end
    const RecordFileContents contents = ReadRecordBytes(bytes, "r.csv");
    std::vector<std::string> firsts;
    for (const RecordedSitting& sitting : contents.sittings) firsts.push_back(sitting.cells[0]);
    EXPECT_EQ(firsts, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    const char* expected[] = {
        "'r.csv' の 3 行目は、列が 24 個ではなく 23 個なので、読み飛ばしました",
        "'r.csv' の 4 行目は、列が 24 個ではなく 2 個なので",
        "'r.csv' の 6 行目は CSV の行になっていない",
        "'r.csv' の 12 行目は、列が 24 個ではなく 1 個",
    };
    ASSERT_EQ(contents.damaged.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NE(contents.damaged[i].find(expected[i]), std::string::npos) << contents.damaged[i];
}

TEST(RecordFileReader, AFileBegunWithTheEarlier23ColumnsReadsWithNoExtraTime) {
    const std::size_t columns = RecordColumns().size() - 1;
    // An Original header has one column fewer, and its rows come back padded to the current width
    // with 延長 empty.
    const std::string bytes = RecordHeader(RecordLayout::Original) + RowOf(columns, "a") + RowOf(columns, "b");
    const std::vector<RecordedSitting> sittings = ReadRecordBytes(bytes, "old.csv").sittings;
    ASSERT_EQ(sittings.size(), 2u);
    for (const RecordedSitting& sitting : sittings) {
        EXPECT_EQ(sitting.cells.size(), RecordColumns().size());
        EXPECT_EQ(sitting.Cell("延長"), "");
    }
    EXPECT_EQ(sittings[1].Cell("開始"), "b");
    // Rows of the file's own width only: a 24-column row in it is damaged.
    const RecordFileContents wider = ReadRecordBytes(bytes + RowOf(columns + 1), "old.csv");
    ASSERT_EQ(wider.damaged.size(), 1u);
    EXPECT_NE(wider.damaged[0].find("列が 23 個ではなく 24 個"), std::string::npos) << wider.damaged[0];
}

TEST(RecordTime, TextsOfEveryOffsetNameTheirMoment) {
    // For each zone, the local text of this moment must parse back to the same moment.
    // America/St_Johns and Asia/Kolkata have offsets that are not whole hours.
    const auto moment = std::chrono::system_clock::from_time_t(1797475009);
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/St_Johns", "Asia/Kolkata"}) {
        // Setting TZ and then calling tzset makes the local-time functions use that zone.
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(ParseLocalTimeText(LocalTimeText(moment)), moment) << zone;
    }
    unsetenv("TZ");
    tzset();
    // Only a T between date and time and a ±hh:mm offset are accepted: a space, a Z, month 13 or
    // an offset without its colon all give nullopt.
    for (const char* bad : {"", "2026-12-17 11:36:49+09:00", "2026-12-17T11:36:49Z", "2026-13-17T11:36:49+09:00", "2026-12-17T11:36:49+0900"})
        EXPECT_EQ(ParseLocalTimeText(bad), std::nullopt) << bad;
}

TEST(DatabaseUri, ThePasswordIsNeverPartOfWhatIsShown) {
    struct Case {
        const char* uri;
        const char* shown;
    };
    // The shown form drops the password from the userinfo and the query, writes postgres as
    // postgresql, and moves the host and user query parameters into the authority with the socket
    // path percent-encoded.
    const Case cases[] = {
        {"postgresql://seat:pw@db.example:5433/results", "postgresql://seat@db.example:5433/results"},
        {"postgres://db.example/results?password=pw&sslmode=require", "postgresql://db.example/results?sslmode=require"},
        {"postgresql:///results?host=/run/postgresql&user=seat", "postgresql://seat@%2Frun%2Fpostgresql/results"},
        {"postgresql://seat:pw@[::1]:5432/r", "postgresql://seat@[::1]:5432/r"},
    };
    for (const Case& c : cases) {
        const DatabaseUri uri(c.uri);
        EXPECT_EQ(uri.WithoutPassword(), c.shown);
        // The shown form must still name the same database as the full URI.
        EXPECT_TRUE(DatabaseUri(uri.WithoutPassword()).SameDatabase(uri)) << c.uri;
    }
    // SameDatabase ignores the password, an explicit 5432 and the query, but a different user or a
    // port of 5433 makes it a different database.
    EXPECT_TRUE(DatabaseUri("postgresql://seat@h/r").SameDatabase(DatabaseUri("postgresql://seat:x@h:5432/r?sslmode=require")));
    EXPECT_FALSE(DatabaseUri("postgresql://seat@h/r").SameDatabase(DatabaseUri("postgresql://admin@h/r")));
    EXPECT_FALSE(DatabaseUri("postgresql://seat@h/r").SameDatabase(DatabaseUri("postgresql://seat@h:5433/r")));
    // An unclosed bracket makes the URI unreadable, and the refusal must not repeat the password.
    const std::string refused = Refusal([] { DatabaseUri("postgresql://seat:hunter2@[::1/r?password=hunter2"); });
    EXPECT_NE(refused.find("URI を読めません"), std::string::npos);
    EXPECT_EQ(refused.find("hunter2"), std::string::npos) << refused;
    // Line breaks and tabs collapse to single spaces and the trailing break is dropped.
    EXPECT_EQ(LibpqMessage("connection refused\n\tIs the server running?\n"), "connection refused Is the server running?");
    EXPECT_TRUE(IsDatabaseUri("postgres://h/r"));
    // Without the two slashes after the scheme, the text is not taken as a database URI.
    EXPECT_FALSE(IsDatabaseUri("postgresql:/h/r"));
    EXPECT_FALSE(IsDatabaseUri("record.csv"));
}
