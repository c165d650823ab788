#include "RecordRow.h"

#include <ctime>
#include <cstdio>

#include "platform/text/CodePage.h"

namespace {
constexpr int kColumnsPerCategory = 4;
constexpr int kRecordedCategories = 3;

// Bytes that are not UTF-8 (a test code from the command line may hold
// any) become U+FFFD, so the whole file stays UTF-8.
std::string ValidUtf8(std::string_view text) {
    std::string valid;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) >> 6) == 0x2;
        if (whole) {
            valid.append(text.substr(i, length));
            i += length;
        } else {
            valid += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return valid;
}

// A CSV field: quoted when it holds a comma, a quote or a line break, its
// quotes doubled; CRLF and a lone CR become LF.
std::string Field(std::string_view utf8) {
    std::string text;
    bool quote = false;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r') {
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
            text += '\n';
            quote = true;
        } else {
            if (c == '"') text += '"';
            if (c == '"' || c == ',' || c == '\n') quote = true;
            text += c;
        }
    }
    return quote ? '"' + text + '"' : text;
}

std::string TableText(const AnsiString& shiftJis) { return Field(ShiftJisToUtf8(shiftJis.View())); }

std::string AnswerText(int answer) { return answer == QuestionOutcome::kTimeOut ? "t" : std::to_string(answer + 1); }

void AppendCategories(std::string& row, const Sitting& sitting) {
    for (int c = 0; c < kRecordedCategories; ++c) {
        if (static_cast<std::size_t>(c) >= sitting.categories.size()) {
            row.append(kColumnsPerCategory, ',');
            continue;
        }
        const CategoryOutcome& category = sitting.categories[static_cast<std::size_t>(c)];
        row += ',' + TableText(category.name) + ',' + std::to_string(category.hits) + ',' +
               std::to_string(category.possible) + ',';
        if (category.percentage) row += std::to_string(*category.percentage);
    }
}

void AppendQuestions(std::string& row, const Sitting& sitting) {
    std::string groups, answers, milliseconds;
    for (const QuestionOutcome& question : sitting.questions) {
        const char* separator = groups.empty() ? "" : " ";
        groups += separator + std::to_string(question.group);
        answers += separator + AnswerText(question.answer);
        milliseconds += separator + std::to_string(question.milliseconds);
    }
    row += ',' + groups + ',' + answers + ',' + milliseconds;
}
}  // namespace

const std::string& RecordHeader(RecordLayout layout) {
    static const std::string original = [] {
        std::string line = "\xEF\xBB\xBF開始,終了,テストコード,テスト名,シード,終わり方";
        for (int c = 1; c <= kRecordedCategories; ++c) {
            const std::string n = std::to_string(c);
            line += ",カテゴリ" + n + ",正解" + n + ",可能" + n + ",得点" + n;
        }
        return line + ",帯,コメント,問題,答え,ミリ秒\r\n";
    }();
    static const std::string withExtraTime = original.substr(0, original.size() - 2) + ",延長\r\n";
    return layout == RecordLayout::Original ? original : withExtraTime;
}

std::string RecordRow(const Sitting& sitting, RecordLayout layout) {
    std::string row = LocalTimeText(sitting.began) + ',' + LocalTimeText(sitting.ended) + ',' +
                      Field(ValidUtf8(sitting.code)) + ',' + TableText(sitting.name) + ',' +
                      std::to_string(sitting.seed) + ',' + (sitting.end == SittingEnd::Completed ? "完了" : "中断");
    AppendCategories(row, sitting);
    row += ',';
    if (sitting.band >= 0) row += std::to_string(sitting.band + 1);
    row += ',' + TableText(sitting.comment);
    AppendQuestions(row, sitting);
    if (layout == RecordLayout::WithExtraTime) {
        row += ',';
        if (sitting.extraTimePercent) row += std::to_string(*sitting.extraTimePercent);
    }
    return row + "\r\n";
}

std::string LocalTimeText(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    const long offset = local.tm_gmtoff;
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char zone[32];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return std::string(text) + zone;
}
