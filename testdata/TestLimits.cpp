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
}  // namespace

void CheckCategoryCount(const AnsiString& headerTable, std::int32_t categoryCount) {
    if (categoryCount > kMaxCategories) OutOfRange(headerTable, "CATEGORYCOUNT", categoryCount, "3 以下にしてください");
}

void CheckBandCount(const AnsiString& headerTable, std::int32_t evaCount) {
    if (evaCount > kMaxBands) OutOfRange(headerTable, "EVACOUNT", evaCount, "19 以下にしてください");
}

void CheckQuestionLimits(const AnsiString& headerTable, const TestHeader& header, std::size_t groups) {
    CheckCategoryCount(headerTable, header.CategoryCount);
    const auto groupCount = static_cast<std::int64_t>(groups);
    const std::string groupsText = std::to_string(groupCount);
    if (header.QuestionTotal > groupCount)
        OutOfRange(headerTable, "TOTAL", header.QuestionTotal,
                   "問題の組の数 " + groupsText + " 以下にしてください");
    if (header.OutCount < 1 || header.OutCount >= groupCount)
        OutOfRange(headerTable, "OUT", header.OutCount,
                   "1 以上で、問題の組の数 " + groupsText + " より小さくしてください");
}

void CheckEvaluationRecords(const AnsiString& evaluationTable, std::int64_t records) {
    if (records > kMaxEvaluationRecords)
        throw ETestError(Format("テーブル '%s' のレコード数 %s は多すぎます (コメントは 20 件までです)",
                                {FromFileSystem(evaluationTable.View()), IntToStr(records)}));
}
