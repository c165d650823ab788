#include "DryRunReport.h"

#include <string>

#include "Findings.h"
#include "testdata/CommaList.h"

namespace {
// A text on one line: its line breaks become "↵".
std::string OneLine(const AnsiString& text) {
    const std::string utf8 = Utf8(text);
    std::string line;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r' || utf8[i] == '\n') {
            line += "↵";
            if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
        } else {
            line += utf8[i];
        }
    }
    return line;
}

std::string ShownDigits(const std::optional<std::int32_t>& percentage) {
    if (!percentage) return "---";
    const std::array<int, 3> digits = PercentageDigits(*percentage);
    return std::to_string(digits[2]) + std::to_string(digits[1]) + std::to_string(digits[0]);
}

std::string WhyNoComment(const LoadedTest& test, const DryRunResult& result) {
    if (test.header.CategoryCount < 1) return "使われるカテゴリがありません";
    if (result.possible[0] == 0) return "カテゴリ 1 に印のある問題が出題されませんでした";
    return "カテゴリ 1 の得点 " + std::to_string(*ShownPercentage(result, 0)) + " はどの帯にも入りません";
}
}  // namespace

void PrintDryRun(const LoadedTest& test, std::uint32_t seed, const DryRunResult& result, std::ostream& out) {
    out << "シード: " << seed << '\n';
    for (std::size_t i = 0; i < result.asked.size(); ++i) {
        const AskedQuestion& asked = result.asked[i];
        const TBody& body = test.bodies[static_cast<std::size_t>(asked.position)];
        out << i + 1 << " 問目 (位置 " << asked.position << "): " << OneLine(body.Question) << '\n';
        if (asked.answer.answer == DryAnswer::kTimeOut)
            out << "  時間切れ\n";
        else
            out << "  答え " << asked.answer.answer + 1 << ": " << OneLine(body.Answers[asked.answer.answer]) << '\n';
    }
    AnsiString names = test.header.CategoryList;
    for (std::int32_t c = 0; c < test.header.CategoryCount && c < 3; ++c)
        out << "カテゴリ " << c + 1 << " " << OneLine(TakeCommaItem(names)) << ": 正解 " << result.hits[c] << "、可能 "
            << result.possible[c] << "、得点 " << ShownDigits(ShownPercentage(result, c)) << '\n';
    if (result.commentBand < 0)
        out << "コメント: なし (" << WhyNoComment(test, result) << ")\n";
    else
        out << "コメント (帯 " << result.commentBand + 1
            << "): " << OneLine(test.comments[static_cast<std::size_t>(result.commentBand)]) << '\n';
}
