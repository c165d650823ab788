#include "TestLimits.h"

#include <string_view>

#include "Evaluation.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
[[noreturn]] void OutOfRange(const AnsiString& table, const char* field, std::int64_t value, std::string_view utf8Range) {
    throw ETestError(Format("テーブル '%s' の項目 '%s' の値 %s は範囲外です (%s)",
                            {FromFileSystem(table.View()), field, IntToStr(value), Format(utf8Range)}));
}

[[noreturn]] void WithoutRecords(const TestLocation& location, const char* suffix, std::string_view utf8Consequence) {
    throw ETestError(Format("テーブル '%s' のファイル '%s' にはレコードがありません。%s",
                            {FromFileSystem(location.TableName(suffix).View()), FromFileSystem(location.FileName(suffix)),
                             Format(utf8Consequence)}));
}
}  // namespace

void CheckHeaderRecords(const TestLocation& location, std::int64_t records) {
    if (records == 0) WithoutRecords(location, "h", "テストの設定は 1 件目のレコードから読まれます");
}

void CheckQuestionGroups(const TestLocation& location, std::size_t groups) {
    if (groups == 0) WithoutRecords(location, "b", "問題の組が一つもないので、出題できません");
}

void CheckCategoryCount(const AnsiString& headerTable, std::int32_t categoryCount) {
    if (categoryCount > kMaxCategories) OutOfRange(headerTable, "CATEGORYCOUNT", categoryCount, "3 以下にしてください");
}

void CheckBandCount(const AnsiString& headerTable, std::int32_t evaCount) {
    if (evaCount > kMaxBands) OutOfRange(headerTable, "EVACOUNT", evaCount, "19 以下にしてください");
}

void CheckQuestionLimits(const AnsiString& headerTable, const TestHeader& header, std::size_t groups) {
    CheckCategoryCount(headerTable, header.CategoryCount);
    CheckQuestionTotal(headerTable, header.QuestionTotal, groups);
    CheckOutCount(headerTable, header.OutCount, groups);
}

void CheckQuestionTotal(const AnsiString& headerTable, std::int32_t questionTotal, std::size_t groups) {
    const auto groupCount = static_cast<std::int64_t>(groups);
    if (questionTotal > groupCount)
        OutOfRange(headerTable, "TOTAL", questionTotal,
                   "問題の組の数 " + std::to_string(groupCount) + " 以下にしてください");
}

void CheckOutCount(const AnsiString& headerTable, std::int32_t outCount, std::size_t groups) {
    const auto groupCount = static_cast<std::int64_t>(groups);
    if (outCount < 1 || outCount >= groupCount)
        OutOfRange(headerTable, "OUT", outCount,
                   "1 以上で、問題の組の数 " + std::to_string(groupCount) + " より小さくしてください");
}

void CheckEvaluationRecords(const AnsiString& evaluationTable, std::int64_t records) {
    if (records > kMaxEvaluationRecords)
        throw ETestError(Format("テーブル '%s' のレコード数 %s は多すぎます (コメントは 20 件までです)",
                                {FromFileSystem(evaluationTable.View()), IntToStr(records)}));
}
