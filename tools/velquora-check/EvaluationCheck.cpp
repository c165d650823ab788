#include "EvaluationCheck.h"

#include <vector>

#include "CommaListShape.h"
#include "RecordReader.h"
#include "platform/text/Exception.h"
#include "platform/text/StrToInt.h"
#include "testdata/CommaList.h"
#include "testdata/TestLimits.h"

namespace {
constexpr std::int32_t kTopScore = 100;

std::string Band(int band) { return "帯 " + std::to_string(band + 1); }

// "3、5〜7、100": the scores of 0..100 for which holds(score) is true.
template <typename Predicate>
std::string ScoresWhere(Predicate holds) {
    std::string ranges;
    for (std::int32_t score = 0; score <= kTopScore; ++score) {
        if (!holds(score)) continue;
        std::int32_t last = score;
        while (last < kTopScore && holds(last + 1)) ++last;
        ranges += (ranges.empty() ? "" : "、") + std::to_string(score);
        if (last > score) ranges += "〜" + std::to_string(last);
        score = last;
    }
    return ranges;
}

// Every band is a list item; each one that is no integer stops the
// evaluation screen. True when all are integers.
bool CheckWidths(const CheckedTest& test, std::int32_t evaCount, Findings& findings) {
    AnsiString list = *test.header.EvaList;
    bool integers = true;
    for (int band = 0; band < evaCount; ++band) {
        try {
            StrToInt(TakeCommaItem(list));
        } catch (const EConvertError& error) {
            findings.Error(test.headerFile, 1, "EVA", Band(band) + " の幅: " + Utf8(error.Message()));
            findings.AboutBands(band, band);
            integers = false;
        }
    }
    if (const auto last = ItemWithoutComma(*test.header.EvaList)) {
        const int widths = CommaCount(*test.header.EvaList);
        findings.Warning(test.headerFile, 1, "EVA",
                         "最後の幅 '" + Utf8(*last) + "' の後にコンマがありません。" +
                             "コンマ区切りでは最後の項目の後にもコンマを付けます。コンマのない項目は読まれず、" +
                             (widths < evaCount ? Band(widths) + " の幅は空になります" : "使われません"));
    }
    return integers;
}

void CheckCoverage(const CheckedTest& test, const BandBounds& bounds, std::int32_t evaCount, Findings& findings) {
    const auto bands = [&](std::int32_t score) {
        int matches = 0;
        for (int band = 0; band < evaCount; ++band)
            if (bounds[band] <= score && score < bounds[band + 1]) ++matches;
        return matches;
    };
    const std::string uncovered = ScoresWhere([&](std::int32_t score) { return PickBand(score, bounds, evaCount) < 0; });
    bool ascending = true;
    for (int band = 0; band < evaCount; ++band) ascending = ascending && bounds[band] <= bounds[band + 1];
    if (!uncovered.empty())
        findings.Warning(test.headerFile, 1, "EVA",
                         "得点 " + uncovered + " はどの帯にも入らず、コメントが出ません" +
                             (ascending ? " (幅の合計は " + std::to_string(bounds[evaCount]) +
                                              " です。0〜100 をすべて覆うには 101 以上にします)"
                                        : std::string()));
    const std::string overlapping = ScoresWhere([&](std::int32_t score) { return bands(score) > 1; });
    if (!overlapping.empty())
        findings.Warning(test.headerFile, 1, "EVA",
                         "得点 " + overlapping + " は二つ以上の帯に入ります。そのときは後の帯のコメントが出ます");
    for (int band = 0; band < evaCount; ++band) {
        bool reached = false;
        for (std::int32_t score = 0; score <= kTopScore && !reached; ++score) reached = PickBand(score, bounds, evaCount) == band;
        if (!reached) {
            findings.Warning(test.headerFile, 1, "EVA",
                             Band(band) + " (" + std::to_string(bounds[band]) + " 以上 " + std::to_string(bounds[band + 1]) +
                                 " 未満) は 0〜100 のどの得点でも選ばれず、そのコメントは出ません");
            findings.AboutBands(band, band);
        }
    }
}

void CheckBands(const CheckedTest& test, Findings& findings) {
    const HeaderValues& header = test.header;
    if (!header.EvaCount) return;
    const std::int32_t evaCount = *header.EvaCount;
    try {
        CheckBandCount(test.headerTable, evaCount);
    } catch (const ETestError& error) {
        findings.Error(test.headerFile, 1, "EVACOUNT", Utf8(error.Message()));
        return;
    }
    if (evaCount <= 0) {
        findings.Warning(test.headerFile, 1, "EVACOUNT",
                         "EVACOUNT が " + std::to_string(evaCount) + " なので帯がなく、どの得点にもコメントが出ません");
        return;
    }
    if (!header.EvaList || !CheckWidths(test, evaCount, findings)) return;
    CheckCoverage(test, MakeBandBounds(evaCount, *header.EvaList), evaCount, findings);
}

void CheckCommentCount(const CheckedTest& test, Findings& findings) {
    if (!test.header.EvaCount || *test.header.EvaCount > kMaxBands) return;
    const std::int64_t bands = std::max<std::int32_t>(*test.header.EvaCount, 0);
    const std::int64_t records = test.evaluationRecords;
    if (records < bands) {
        findings.Warning(test.evaluationFile, 0, "-",
                         "帯は " + std::to_string(bands) + " 個ありますが、レコードは " + std::to_string(records) +
                             " 件です。" + (records + 1 == bands ? Band(static_cast<int>(records))
                                                                 : Band(static_cast<int>(records)) + "〜" + std::to_string(bands)) +
                             " のコメントは空になります");
        findings.AboutBands(static_cast<int>(records), static_cast<int>(bands) - 1);
    } else if (records > bands && records <= kMaxEvaluationRecords)
        findings.Warning(test.evaluationFile, bands + 1, "-",
                         "帯は " + std::to_string(bands) + " 個なので、レコード " + std::to_string(bands + 1) +
                             (records > bands + 1 ? "〜" + std::to_string(records) : "") + " のコメントは使われません");
}
}  // namespace

void CheckEvaluation(const TestLocation& location, CheckedTest& test, Findings& findings) {
    CheckBands(test, findings);
    TTable table;
    try {
        location.Open(table, "e");
    } catch (const Exception& error) {
        findings.Error(test.evaluationFile, 0, "-", Utf8(error.Message()));
        return;
    }
    test.evaluationRecords = table.RecordCount();
    try {
        CheckEvaluationRecords(test.evaluationTable, test.evaluationRecords);
    } catch (const ETestError& error) {
        findings.Error(test.evaluationFile, 0, "-", Utf8(error.Message()));
        return;
    }
    CheckCommentCount(test, findings);
    RecordReader reader(table, test.evaluationFile, findings);
    if (test.evaluationRecords > 0 && !reader.HasField("STR")) return;
    try {
        test.comments = ReadBandTexts(&table, test.evaluationTable);
    } catch (const Exception& error) {
        findings.Error(test.evaluationFile, table.RecNo(), "STR", Utf8(error.Message()));
    }
}
