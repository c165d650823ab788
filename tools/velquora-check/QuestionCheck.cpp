/*
 * Checks the question table, and the header's TOTAL and OUT against it. CheckQuestions opens the
 * table, checks its fields and every record's marks, and warns of a record count that is not a
 * multiple of four. It fills test.bodies only when every record read. CheckQuestionSettings does
 * nothing without those bodies. Problems become findings instead of stopping the run, so each call
 * reports all it reaches.
 */
#include "QuestionCheck.h"

#include <algorithm>

#include "RecordReader.h"
#include "platform/text/Exception.h"
#include "testdata/TestHeader.h"
#include "testdata/TestLimits.h"

namespace {
const char* const kMarkFields[3] = {"CATEGORY0", "CATEGORY1", "CATEGORY2"};

void CheckAnswerMark(const CheckedTest& test, std::int64_t record, const char* field, const AnsiString& mark,
                     Findings& findings) {
    // An empty or other mark draws a warning, since it counts when its answer is chosen but not
    // when time runs out.
    if (mark == "A" || mark == "B" || mark == "@") return;
    const std::string what = mark.IsEmpty() ? "印が空です" : "印 '" + Utf8(mark) + "' は A、B、@ のどれでもありません";
    findings.Warning(test.questionFile, record, field,
                     what + "。この答えを選んだときは印として数えられますが、時間切れのときは数えられません");
}

void CheckQuestionMark(const CheckedTest& test, std::int64_t record, const char* field, const AnsiString& mark,
                       Findings& findings) {
    // A question record may be empty or carry @. Any other mark on it is never read, so it draws a
    // warning.
    if (mark.IsEmpty() || mark == "@") return;
    findings.Warning(test.questionFile, record, field,
                     "問題のレコードの印 '" + Utf8(mark) + "' は読まれません。印は答えの三つのレコードに付けます");
}

// Walks every record, reporting what the program would stop on and the
// marks it would count or ignore. True when every record read.
bool CheckRecords(TTable& table, const CheckedTest& test, Findings& findings) {
    RecordReader reader(table, test.questionFile, findings);
    const int categories = CategoriesInUse(test.header);
    const std::int64_t records = table.RecordCount();
    bool read = true;
    for (std::int64_t record = 1; record <= records; ++record, table.Next()) {
        // A failed read clears the result, but the walk goes on, so every record's problems are
        // reported.
        if (!reader.Text("STR")) read = false;
        // The last record of 4N + 1 is a whole group by itself: its marks
        // are those of all three answers.
        const bool question = record % 4 == 1 && record != records;
        for (int c = 0; c < categories; ++c) {
            const std::optional<AnsiString> mark = reader.Text(kMarkFields[c]);
            if (!mark) {
                read = false;
                continue;
            }
            if (question)
                CheckQuestionMark(test, record, kMarkFields[c], *mark, findings);
            else
                CheckAnswerMark(test, record, kMarkFields[c], *mark, findings);
        }
    }
    return read;
}

std::string Range(const char* unit, std::int64_t first, std::int64_t last) {
    if (first == last) return std::string(unit) + " " + std::to_string(first);
    return std::string(unit) + " " + std::to_string(first) + "〜" + std::to_string(last);
}

void CheckGroupShape(const CheckedTest& test, Findings& findings) {
    const std::int64_t records = test.questionRecords;
    if (records % 4 == 0) return;
    // The partial group has index records / 4: with 10 records it is index 2, the third group.
    const GroupRecords last = RecordsOfGroup(static_cast<std::size_t>(records / 4), records);
    std::string answers;
    for (int k = 0; k < 3; ++k)
        answers += (k ? "、" : "") + std::string("答え ") + std::to_string(k + 1) + " はレコード " +
                   std::to_string(last.answers[k]);
    findings.Warning(test.questionFile, 0, "-",
                     "レコード数 " + std::to_string(records) +
                         " が 4 の倍数ではありません。最後の組は足りない分を最後のレコードで補って読まれます: 問題はレコード " +
                         std::to_string(last.question) + "、" + answers);
}

// Groups from position TOTAL on keep their table order. The cycle asks
// positions OUT down to 1, so those of them up to OUT are asked in every
// run, before all others, and the rest never.
void CheckUnshuffledGroups(const CheckedTest& test, std::size_t groups, Findings& findings) {
    const auto count = static_cast<std::int64_t>(groups);
    const std::int64_t total = *test.header.QuestionTotal;
    const std::int64_t out = *test.header.OutCount;
    if (total >= count) return;
    // Group g, counted from 1 in table order, lies at position g - 1.
    const std::int64_t firstFixed = std::max<std::int64_t>(total, 0) + 1;
    // A padded last group ends at the table's last record, not at count * 4.
    const std::int64_t lastRecord = std::min(count * 4, test.questionRecords);
    std::vector<std::string> sentences = {
        "TOTAL が " + std::to_string(total) + " なので、" + Range("組", firstFixed, count) + " (問題の表の" +
        Range("レコード", firstFixed * 4 - 3, lastRecord) + ") は混ぜられず、表の順のまま残ります"};
    // Group g lies at position g - 1, so positions OUT down to 1 are groups OUT + 1 down to 2.
    // Only the fixed ones among them are named. With TOTAL 0, OUT 2 and 5 groups, groups 3 then 2
    // come first, and groups 1, 4 and 5 are never asked.
    const std::int64_t askedFirst = std::max<std::int64_t>(firstFixed, 2);
    const std::int64_t askedLast = out + 1;
    if (askedFirst == askedLast)
        sentences.push_back("そのうち組 " + std::to_string(askedLast) + " は毎回、最初の問題として出題されます");
    else if (askedFirst < askedLast)
        sentences.push_back("そのうち" + Range("組", askedFirst, askedLast) + " は毎回、最初の " +
                            std::to_string(askedLast - askedFirst + 1) + " 問として組 " + std::to_string(askedLast) +
                            " から組 " + std::to_string(askedFirst) + " へ表と逆の順に出題されます");
    if (firstFixed == 1) sentences.push_back("組 1 は出題されません");
    // With TOTAL 6, OUT 3 and 10 groups, groups 7–10 are never asked, and none is asked first,
    // since 7 > 4.
    const std::int64_t neverFirst = std::max(firstFixed, out + 2);
    if (neverFirst <= count) sentences.push_back(Range("組", neverFirst, count) + " は出題されません");
    std::string message;
    for (const std::string& sentence : sentences) message += (message.empty() ? "" : "。") + sentence;
    findings.Warning(test.headerFile, 1, "TOTAL", message);
}
}  // namespace

void CheckQuestions(const TestLocation& location, CheckedTest& test, Findings& findings) {
    TTable table;
    try {
        location.Open(table, "b");
    } catch (const Exception& error) {
        // A table that cannot be opened leaves bodies unset, which stops every later check that
        // needs the groups.
        findings.Error(test.questionFile, 0, "-", Utf8(error.Message()));
        return;
    }
    test.questionRecords = table.RecordCount();
    RecordReader reader(table, test.questionFile, findings);
    // The program reads the fields only from a record, so an empty table
    // needs none.
    if (test.questionRecords > 0) {
        bool fields = true;
        // HasField is called before the &&, so every missing field is reported, not just the
        // first.
        for (const char* field : {"STR", "CATEGORY0", "CATEGORY1", "CATEGORY2"}) fields = reader.HasField(field) && fields;
        if (!fields) return;
    }
    if (!CheckRecords(table, test, findings)) return;
    CheckGroupShape(test, findings);
    // CheckRecords moved the cursor past the last record, so reading the groups starts again from
    // the first.
    table.First();
    std::vector<TBody> bodies;
    ReadQuestionGroups(&table, bodies);
    test.bodies = std::move(bodies);
}

void CheckQuestionSettings(const TestLocation& location, const CheckedTest& test, Findings& findings) {
    if (!test.bodies) return;
    const std::size_t groups = test.bodies->size();
    try {
        // A group count the program rejects skips TOTAL and OUT, since both are judged against
        // that count.
        CheckQuestionGroups(location, groups);
    } catch (const ETestError& error) {
        findings.Error(test.questionFile, 0, "-", Utf8(error.Message()));
        return;
    }
    const HeaderValues& header = test.header;
    bool valid = true;
    // TOTAL and OUT are checked separately so that both can be reported. If either is unread or
    // fails, the unshuffled-group warning is skipped, because that warning dereferences both
    // values.
    if (header.QuestionTotal) {
        try {
            CheckQuestionTotal(test.headerTable, *header.QuestionTotal, groups);
        } catch (const ETestError& error) {
            findings.Error(test.headerFile, 1, "TOTAL", Utf8(error.Message()));
            valid = false;
        }
    }
    if (header.OutCount) {
        try {
            CheckOutCount(test.headerTable, *header.OutCount, groups);
        } catch (const ETestError& error) {
            findings.Error(test.headerFile, 1, "OUT", Utf8(error.Message()));
            valid = false;
        }
    }
    if (valid && header.QuestionTotal && header.OutCount) CheckUnshuffledGroups(test, groups, findings);
}
