/*
 * Reads the header table and reports what it alone decides. If the table fails to open, an error
 * is raised with a hint about the test code. If the record count is refused, an error is raised
 * and each field is still probed so that missing fields are reported. Otherwise an extra-records
 * warning may be raised, the values are read into test.header, and the category and time-limit
 * checks run on them. Each check skips values that could not be read.
 */
#include "HeaderCheck.h"

#include "CommaListShape.h"
#include "FindingHints.h"
#include "RecordReader.h"
#include "platform/text/Exception.h"
#include "testdata/TestLimits.h"

namespace {
// These are the fields ReadValues reads, probed one by one when the record count stops the
// reading.
const char* const kFields[] = {"NAME", "CATEGORYCOUNT", "CATEGORY", "TOTAL", "OUT", "LIMIT", "EVACOUNT", "EVA"};

void ReadValues(RecordReader& reader, HeaderValues& values) {
    values.Name = reader.Text("NAME");
    values.CategoryCount = reader.Integer("CATEGORYCOUNT");
    values.CategoryList = reader.Text("CATEGORY");
    values.QuestionTotal = reader.Integer("TOTAL");
    values.OutCount = reader.Integer("OUT");
    values.TimeLimit = reader.Integer("LIMIT");
    values.EvaCount = reader.Integer("EVACOUNT");
    values.EvaList = reader.Text("EVA");
}

// Rows(3, 5) gives "行 3〜5", and Rows(2, 2) gives "行 2".
std::string Rows(int first, int last) {
    return first == last ? "行 " + std::to_string(first) : "行 " + std::to_string(first) + "〜" + std::to_string(last);
}

void CheckCategories(const CheckedTest& test, Findings& findings) {
    const HeaderValues& header = test.header;
    if (!header.CategoryCount) return;
    const std::int32_t count = *header.CategoryCount;
    try {
        // A count the program refuses is an error, and the name checks that follow are skipped.
        CheckCategoryCount(test.headerTable, count);
    } catch (const ETestError& error) {
        findings.Error(test.headerFile, 1, "CATEGORYCOUNT", Utf8(error.Message()));
        return;
    }
    // A zero or negative count is a warning, and no name check follows it.
    if (count <= 0) {
        findings.Warning(test.headerFile, 1, "CATEGORYCOUNT",
                         "CATEGORYCOUNT が " + std::to_string(count) +
                             " なので、評価画面には得点の行が一つも出ず、コメントも選ばれません");
        return;
    }
    if (!header.CategoryList) return;
    // Only names closed by a comma are counted. For example, a count of 4 with two such names
    // gives Rows(3, 4) for the rows left empty.
    const int names = CommaCount(*header.CategoryList);
    const std::string emptyRows = names < count ? Rows(names + 1, count) + " の名前は空になります" : "";
    // The trailing item without a comma is named in the warning, followed either by the empty rows
    // or by a note that it goes unused.
    if (const auto last = ItemWithoutComma(*header.CategoryList)) {
        findings.Warning(test.headerFile, 1, "CATEGORY",
                         "最後の名前 '" + Utf8(*last) + "' の後にコンマがありません。" +
                             "コンマ区切りでは最後の項目の後にもコンマを付けます。コンマのない項目は読まれず、" +
                             (names < count ? emptyRows : "使われません"));
    } else if (names < count) {
        findings.Warning(test.headerFile, 1, "CATEGORY",
                         "CATEGORYCOUNT は " + std::to_string(count) + " ですが、名前は " + std::to_string(names) +
                             " 個です。" + emptyRows);
    }
}

void CheckTimeLimit(const CheckedTest& test, Findings& findings) {
    // Limits from 1 to 9 raise no warning. Zero, negative values and values of 10 or more each get
    // their own message.
    if (!test.header.TimeLimit) return;
    const std::int32_t limit = *test.header.TimeLimit;
    const std::string value = "LIMIT が " + std::to_string(limit) + " なので、";
    if (limit == 0)
        findings.Warning(test.headerFile, 1, "LIMIT",
                         value + "時間切れになりません。問題は答えを選ぶまで終わらず、数字は最初の 1 秒だけ 0 を出した後、白くなります");
    else if (limit < 0)
        findings.Warning(test.headerFile, 1, "LIMIT",
                         value + "時間切れになりません。問題は答えを選ぶまで終わらず、数字の欄は白いままです");
    else if (limit >= 10)
        findings.Warning(test.headerFile, 1, "LIMIT",
                         value + "残りが 9 秒を超える間、数字の欄は白くなります (数字は一桁だけ出せます)");
}
}  // namespace

void CheckHeader(const TestLocation& location, CheckedTest& test, Findings& findings) {
    TTable table;
    try {
        location.Open(table, "h");
    } catch (const Exception& error) {
        // TableFileCodeHint adds a suggestion only when the given code looks like a table's file
        // or table name.
        findings.Error(test.headerFile, 0, "-", Utf8(error.Message()) + TableFileCodeHint(location));
        return;
    }
    RecordReader reader(table, test.headerFile, findings);
    const std::int64_t records = table.RecordCount();
    try {
        // CheckHeaderRecords raises ETestError for a record count the program refuses.
        CheckHeaderRecords(location, records);
    } catch (const ETestError& error) {
        findings.Error(test.headerFile, 0, "-", Utf8(error.Message()));
        // HasField is called only to add missing-field findings beside the record-count error.
        for (const char* field : kFields) reader.HasField(field);
        return;
    }
    // The warning points at record 2, the first one ignored.
    if (records > 1)
        findings.Warning(test.headerFile, 2, "-",
                         "レコードが " + std::to_string(records) +
                             " 件あります。テストの設定は 1 件目だけから読まれ、2 件目から後は使われません");
    ReadValues(reader, test.header);
    CheckCategories(test, findings);
    CheckTimeLimit(test, findings);
}
