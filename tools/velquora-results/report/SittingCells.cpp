#include "SittingCells.h"

#include <charconv>
#include <string_view>

#include "platform/text/Exception.h"
#include "platform/text/Format.h"
#include "record/RecordRow.h"

namespace {
constexpr int kRecordedCategories = 3;

// The column of a heading in the record's header row.
std::size_t Column(std::string_view heading) {
    std::string_view header = RecordHeader();
    header.remove_prefix(3);  // the byte-order mark
    std::size_t column = 0;
    for (std::size_t start = 0;; ++column) {
        const std::size_t end = header.find_first_of(",\r", start);
        if (header.substr(start, end - start) == heading) return column;
        if (end == std::string_view::npos || header[end] == '\r') break;
        start = end + 1;
    }
    throw Exception(Format("記録に列 '%s' がありません", {FromFileSystem(heading)}));
}

[[noreturn]] void Refuse(std::string_view heading, const std::string& cell) {
    throw Exception(Format("列 '%s' の '%s' は読めません", {FromFileSystem(heading), FromFileSystem(cell)}));
}

template <typename Integer>
Integer Number(std::string_view heading, const std::string& cell) {
    Integer value{};
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size() || cell.empty()) Refuse(heading, cell);
    return value;
}

// The columns the report reads, found once.
struct Columns {
    std::size_t code = Column("テストコード"), end = Column("終わり方"), band = Column("帯");
    std::size_t groups = Column("問題"), answers = Column("答え"), milliseconds = Column("ミリ秒");
    std::size_t hits[kRecordedCategories] = {Column("正解1"), Column("正解2"), Column("正解3")};
    std::size_t possible[kRecordedCategories] = {Column("可能1"), Column("可能2"), Column("可能3")};
    std::size_t percentage[kRecordedCategories] = {Column("得点1"), Column("得点2"), Column("得点3")};
};

const Columns& RecordColumnsRead() {
    static const Columns columns;
    return columns;
}

std::vector<std::string> Items(const std::string& list) {
    std::vector<std::string> items;
    for (std::size_t start = 0; start < list.size();) {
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
        if (hits.empty()) break;  // past the categories in use
        CategoryOutcome category;
        category.hits = Number<std::int32_t>("正解", hits);
        category.possible = Number<std::int32_t>("可能", cells.at(column.possible[c]));
        const std::string& percentage = cells.at(column.percentage[c]);
        if (!percentage.empty()) category.percentage = Number<std::int32_t>("得点", percentage);
        sitting.categories.push_back(category);
    }
    const std::string& band = cells.at(column.band);
    sitting.band = band.empty() ? -1 : Number<int>("帯", band) - 1;
    if (sitting.band < -1) Refuse("帯", band);
    ReadQuestions(cells, sitting);
    return sitting;
}
