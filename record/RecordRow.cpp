/*
 * Turns a sitting into the cells and CSV row of a record. RecordCells builds the cells in the
 * order of RecordColumns: the times, code, name, seed and ending, then three category groups,
 * band, comment, question lists and extra time. RecordHeader and RecordRow cut that list to a
 * layout's column count, so the Original layout leaves out the final extra-time cell.
 */
#include "RecordRow.h"

#include <algorithm>
#include <cstddef>

#include "RecordColumns.h"
#include "RecordCsv.h"
#include "RecordedSitting.h"
#include "platform/text/CodePage.h"

namespace {
constexpr int kRecordedCategories = 3;

// Bytes that are not UTF-8 (a test code from the command line may hold
// any) become U+FFFD, so the whole file stays UTF-8.
std::string ValidUtf8(std::string_view text) {
    std::string valid;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte's high bits: 0xxxxxxx is 1, 110xxxxx is 2,
        // 1110xxxx is 3, 11110xxx is 4, and anything else is 0. The following bytes must each be
        // 10xxxxxx.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) >> 6) == 0x2;
        if (whole) {
            valid.append(text.substr(i, length));
            i += length;
        } else {
            // Only the bad lead byte is replaced before scanning goes on. A truncated "\xE3\x81"
            // at the end therefore becomes two U+FFFD, because the stray 0x81 has length 0.
            valid += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return valid;
}

std::string TableText(const AnsiString& shiftJis) { return ShiftJisToUtf8(shiftJis.View()); }

// Answers are stored 0-based and written 1-based, so answer 0 is "1", and a time-out is written as
// "t".
std::string AnswerText(int answer) { return answer == QuestionOutcome::kTimeOut ? "t" : std::to_string(answer + 1); }

void AddCategories(std::vector<std::string>& cells, const Sitting& sitting) {
    // There are always exactly three category groups of four cells each. Missing categories are
    // filled with empty cells, and any beyond the third are left out.
    for (std::size_t c = 0; c < kRecordedCategories; ++c) {
        if (c >= sitting.categories.size()) {
            cells.insert(cells.end(), 4, std::string());
            continue;
        }
        const CategoryOutcome& category = sitting.categories[c];
        cells.push_back(TableText(category.name));
        cells.push_back(std::to_string(category.hits));
        cells.push_back(std::to_string(category.possible));
        cells.push_back(category.percentage ? std::to_string(*category.percentage) : std::string());
    }
}

void AddQuestions(std::vector<std::string>& cells, const Sitting& sitting) {
    std::string groups, answers, milliseconds;
    for (const QuestionOutcome& question : sitting.questions) {
        // Groups is empty only before the first question, so the three lists stay aligned. For
        // example, groups 2 and 5 with answers 0 and a time-out give "2 5" and "1 t".
        const char* separator = groups.empty() ? "" : " ";
        groups += separator + std::to_string(question.group);
        answers += separator + AnswerText(question.answer);
        milliseconds += separator + std::to_string(question.milliseconds);
    }
    cells.push_back(groups);
    cells.push_back(answers);
    cells.push_back(milliseconds);
}
}  // namespace

// The cells come to 24 here: 6 leading, 12 for categories, then band, comment, three question
// lists and extra time. This must keep matching RecordColumns.
std::vector<std::string> RecordCells(const Sitting& sitting) {
    std::vector<std::string> cells = {LocalTimeText(sitting.began),
                                      LocalTimeText(sitting.ended),
                                      ValidUtf8(sitting.code),
                                      TableText(sitting.name),
                                      std::to_string(sitting.seed),
                                      sitting.end == SittingEnd::Completed ? "完了" : "中断"};
    AddCategories(cells, sitting);
    // A negative band means no band and leaves the cell empty; otherwise it is written 1-based.
    cells.push_back(sitting.band >= 0 ? std::to_string(sitting.band + 1) : std::string());
    cells.push_back(TableText(sitting.comment));
    AddQuestions(cells, sitting);
    cells.push_back(sitting.extraTimePercent ? std::to_string(*sitting.extraTimePercent) : std::string());
    return cells;
}

namespace {
// The original layout is every column but the last, 延長.
std::size_t ColumnsIn(RecordLayout layout) {
    return RecordColumns().size() - (layout == RecordLayout::Original ? 1 : 0);
}
}  // namespace

const std::string& RecordHeader(RecordLayout layout) {
    static const auto header = [](RecordLayout of) {
        std::vector<std::string> headings;
        for (std::size_t c = 0; c < ColumnsIn(of); ++c) headings.emplace_back(RecordColumns()[c].heading);
        // Each header starts with a UTF-8 byte order mark. Both headers are built once, on the
        // first call.
        return "\xEF\xBB\xBF" + CsvRow(headings);
    };
    static const std::string withExtraTime = header(RecordLayout::WithExtraTime);
    static const std::string original = header(RecordLayout::Original);
    return layout == RecordLayout::Original ? original : withExtraTime;
}

std::string RecordRow(const std::vector<std::string>& cells, RecordLayout layout) {
    // Cells beyond the layout are dropped, and fewer cells are not padded, so an Original row of a
    // full sitting has 23 cells.
    const std::size_t count = std::min(cells.size(), ColumnsIn(layout));
    return CsvRow(std::vector<std::string>(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(count)));
}

std::string RecordRow(const Sitting& sitting, RecordLayout layout) { return RecordRow(RecordCells(sitting), layout); }
