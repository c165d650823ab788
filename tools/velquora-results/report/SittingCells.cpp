/*
 * Parses one record row's text cells into a Sitting, finding each column by its heading once per
 * process. Every cell is checked strictly: integers must fill the whole cell, and the end state
 * and the answers must use one of the written spellings. Any mismatch throws Exception naming the
 * column and the cell. Questions come from three space-separated lists that must have equal
 * lengths.
 */
#include "SittingCells.h"

#include <charconv>
#include <string_view>

#include "platform/text/Exception.h"
#include "platform/text/Format.h"
#include "record/RecordColumns.h"
#include "testdata/Evaluation.h"

namespace {
constexpr int kRecordedCategories = 3;

[[noreturn]] void Refuse(std::string_view heading, const std::string& cell) {
    throw Exception(Format("列 '%s' の '%s' は読めません", {FromFileSystem(heading), FromFileSystem(cell)}));
}

template <typename Integer>
Integer Number(std::string_view heading, const std::string& cell) {
    Integer value{};
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // Spaces, a '+' sign, trailing text, overflow and an empty cell all refuse; "12ms" stops at
    // 'm' and fails the end check.
    if (error != std::errc() || end != cell.data() + cell.size() || cell.empty()) Refuse(heading, cell);
    return value;
}

// The columns the report reads, found once in the record's column list.
struct Columns {
    std::size_t code = RecordColumnIndex("テストコード"), end = RecordColumnIndex("終わり方"), band = RecordColumnIndex("帯");
    std::size_t groups = RecordColumnIndex("問題"), answers = RecordColumnIndex("答え"), milliseconds = RecordColumnIndex("ミリ秒");
    std::size_t hits[kRecordedCategories] = {RecordColumnIndex("正解1"), RecordColumnIndex("正解2"), RecordColumnIndex("正解3")};
    std::size_t possible[kRecordedCategories] = {RecordColumnIndex("可能1"), RecordColumnIndex("可能2"), RecordColumnIndex("可能3")};
    std::size_t percentage[kRecordedCategories] = {RecordColumnIndex("得点1"), RecordColumnIndex("得点2"), RecordColumnIndex("得点3")};
};

const Columns& RecordColumnsRead() {
    // A function-local static, so the column lookup runs once, on first use.
    static const Columns columns;
    return columns;
}

std::vector<std::string> Items(const std::string& list) {
    std::vector<std::string> items;
    for (std::size_t start = 0; start < list.size();) {
        // When no space is left, find returns npos and min turns it into the list's end. "1  2"
        // yields an empty middle item, which Number later refuses. A trailing space adds nothing,
        // and an empty list gives no items.
        const std::size_t end = std::min(list.find(' ', start), list.size());
        items.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

void ReadQuestions(const std::vector<std::string>& cells, Sitting& sitting) {
    const Columns& column = RecordColumnsRead();
    const std::vector<std::string> groups = Items(cells.at(column.groups));
    const std::vector<std::string> answers = Items(cells.at(column.answers));
    const std::vector<std::string> milliseconds = Items(cells.at(column.milliseconds));
    if (answers.size() != groups.size() || milliseconds.size() != groups.size())
        throw Exception(Format("問題、答え、ミリ秒の数がそろっていません"));
    for (std::size_t q = 0; q < groups.size(); ++q) {
        QuestionOutcome question{};
        question.group = Number<std::int32_t>("問題", groups[q]);
        const std::string& answer = answers[q];
        // The record writes "t" for a time-out and 1 to 3 for a click; clicks are stored
        // zero-based, so "2" becomes answer 1.
        if (answer == "t") question.answer = QuestionOutcome::kTimeOut;
        else if (answer == "1" || answer == "2" || answer == "3") question.answer = answer[0] - '1';
        else Refuse("答え", answer);
        question.milliseconds = Number<std::int64_t>("ミリ秒", milliseconds[q]);
        sitting.questions.push_back(question);
    }
}
}  // namespace

Sitting SittingFromCells(const std::vector<std::string>& cells) {
    const Columns& column = RecordColumnsRead();
    Sitting sitting;
    sitting.code = cells.at(column.code);
    const std::string& end = cells.at(column.end);
    if (end == "完了") sitting.end = SittingEnd::Completed;
    else if (end == "中断") sitting.end = SittingEnd::Abandoned;
    else Refuse("終わり方", end);
    for (int c = 0; c < kRecordedCategories; ++c) {
        const std::string& hits = cells.at(column.hits[c]);
        // Categories fill from the first column, so the first empty hits cell ends the list;
        // possible must then be present, while an empty percentage leaves it unset.
        if (hits.empty()) break;  // past the categories in use
        CategoryOutcome category;
        category.hits = Number<std::int32_t>("正解", hits);
        category.possible = Number<std::int32_t>("可能", cells.at(column.possible[c]));
        const std::string& percentage = cells.at(column.percentage[c]);
        if (!percentage.empty()) category.percentage = Number<std::int32_t>("得点", percentage);
        sitting.categories.push_back(category);
    }
    const std::string& band = cells.at(column.band);
    // The record's band is one-based, and an empty cell is stored as -1. A written "0" also
    // becomes -1, and the next check refuses it so it cannot pass for an empty band.
    sitting.band = band.empty() ? -1 : Number<int>("帯", band) - 1;
    // Bands are written from 1, and an evaluation has at most kMaxBandTexts of them.
    if ((!band.empty() && sitting.band < 0) || sitting.band >= kMaxBandTexts) Refuse("帯", band);
    ReadQuestions(cells, sitting);
    return sitting;
}
