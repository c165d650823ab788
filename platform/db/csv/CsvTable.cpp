#include "CsvTable.h"

#include <cstring>
#include <unordered_set>

#include "platform/db/AsciiCase.h"
#include "platform/text/CodePage.h"

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void Damaged(const std::string& message) { throw TableDamaged(message); }

std::string RowText(std::int64_t row) { return std::to_string(row) + " 行目"; }

std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = FoldAsciiCase(c);
    return folded;
}
}  // namespace

CsvTable::CsvTable(FileBytes bytes) : bytes_(std::move(bytes)) {
    utf8_ = Text().starts_with(kByteOrderMark);
    const std::size_t start = utf8_ ? kByteOrderMark.size() : 0;
    if (start == bytes_.size) Damaged("ファイルが空です。1 行目に項目名の行が必要です");
    IndexRows(start);
    if (utf8_) ConvertToShiftJis();
    ReadFieldNames();
}

// Rows are numbered as the spreadsheet shows them: the header is row 1 and
// a cell with line breaks does not start a new row.
std::string CsvTable::FieldForMessage(std::int64_t row, int cell) const {
    if (row == 1 || cell >= static_cast<int>(rawNames_.size())) return "項目 (左から " + std::to_string(cell + 1) + " 番目)";
    const std::string& name = rawNames_[static_cast<std::size_t>(cell)];
    return "項目 '" + (utf8_ ? name : ShiftJisToUtf8(name)) + "'";
}

void CsvTable::IndexRows(std::size_t start) {
    const std::string_view text = Text();
    std::int64_t row = 1;
    int cells = 0;
    bool firstCellEmpty = false;
    const auto countCell = [&](const CsvCell& cell) {
        if (cells++ == 0) firstCellEmpty = !cell.quoted && cell.begin == cell.end;
    };
    const auto parseRow = [&](std::size_t pos, auto&& sink) {
        try {
            return ParseCsvRow(text, pos, sink);
        } catch (const CsvSyntaxError& error) {
            const std::string where = RowText(row) + "の" + FieldForMessage(row, error.cell);
            if (error.fault == CsvSyntaxError::Fault::UnclosedQuote)
                Damaged(where + " が \" で始まっていますが、閉じる \" がありません");
            Damaged(where + " で、閉じる \" の後にコンマか改行でない文字があります");
        }
    };

    rowStarts_.push_back(start);
    std::string name;
    std::size_t pos = parseRow(start, [&](const CsvCell& cell) {
        countCell(cell);
        CsvCellText(text, cell, name);
        rawNames_.push_back(name);
    });
    if (cells == 1 && firstCellEmpty) Damaged("1 行目 (項目名の行) が空です");
    for (std::size_t i = 0; i < rawNames_.size(); ++i)
        if (rawNames_[i].empty()) Damaged("1 行目 (項目名の行) の " + std::to_string(i + 1) + " 番目の項目名が空です");
    const int fieldCount = static_cast<int>(rawNames_.size());

    const auto checkCellCount = [&](std::int64_t at, int count) {
        const std::string counts = "この行の項目は " + std::to_string(count) + " 個、項目名の行は " +
                                   std::to_string(fieldCount) + " 個です";
        if (count < fieldCount) Damaged(RowText(at) + "に" + FieldForMessage(at, count) + " がありません: " + counts);
        if (count > fieldCount) Damaged(RowText(at) + "の項目が多すぎます: " + counts);
    };

    // Blank lines at the end of the file are not records; a blank line
    // before a record is a row with one empty cell.
    std::size_t recordsEnd = pos;
    std::size_t firstBlank = 0;
    std::int64_t firstBlankRow = 0;
    std::int64_t blanks = 0;
    while (pos < text.size()) {
        ++row;
        const std::size_t rowStart = pos;
        cells = 0;
        pos = parseRow(pos, countCell);
        if (cells == 1 && firstCellEmpty) {
            if (blanks++ == 0) {
                firstBlank = rowStart;
                firstBlankRow = row;
            }
            continue;
        }
        if (blanks > 0) {
            checkCellCount(firstBlankRow, 1);
            for (std::size_t blank = firstBlank; blank < rowStart; blank = text.find('\n', blank) + 1)
                rowStarts_.push_back(blank);
            blanks = 0;
        }
        checkCellCount(row, cells);
        rowStarts_.push_back(rowStart);
        recordsEnd = pos;
    }
    rowStarts_.push_back(recordsEnd);
}

void CsvTable::ConvertToShiftJis() {
    char* data = bytes_.data.get();
    std::string converted;
    std::size_t written = 0;
    for (std::size_t row = 0; row + 1 < rowStarts_.size(); ++row) {
        const std::size_t begin = rowStarts_[row];
        const std::string_view utf8(data + begin, rowStarts_[row + 1] - begin);
        std::size_t bad = 0;
        if (!Utf8ToShiftJis(utf8, converted, &bad)) {
            int cell = -1;
            ParseCsvRow(Text(), begin, [&](const CsvCell& c) {
                if (c.begin <= begin + bad) ++cell;
            });
            std::size_t length = 1;
            while (bad + length < utf8.size() && (static_cast<unsigned char>(utf8[bad + length]) & 0xC0) == 0x80)
                ++length;
            const auto number = static_cast<std::int64_t>(row) + 1;
            Damaged(RowText(number) + "の" + FieldForMessage(number, cell) + " の文字 '" +
                    std::string(utf8.substr(bad, length)) +
                    "' はコードページ 932 (Shift-JIS) で表せません (UTF-8 として正しくないバイトのこともあります)");
        }
        // No character takes more bytes in code page 932 than in UTF-8, so
        // a converted row always fits before the rows still to be read.
        std::memmove(data + written, converted.data(), converted.size());
        rowStarts_[row] = written;
        written += converted.size();
    }
    rowStarts_.back() = written;
    bytes_.size = written;
}

void CsvTable::ReadFieldNames() {
    const std::string_view text = Text();
    std::unordered_set<std::string> seen;
    std::string name;
    ParseCsvRow(text, rowStarts_.front(), [&](const CsvCell& cell) {
        CsvCellText(text, cell, name);
        if (!seen.insert(FoldedName(name)).second)
            Damaged("1 行目 (項目名の行) に項目名 '" + ShiftJisToUtf8(name) + "' が二度あります");
        fields_.push_back(FieldInfo{name, FieldValue::Kind::Text, "テキスト"});
    });
}

FieldValue CsvTable::Value(std::int64_t record, int field) {
    const std::string_view text = Text();
    if (record != splitRecord_) {
        cells_.clear();
        ParseCsvRow(text, rowStarts_[static_cast<std::size_t>(record) + 1],
                    [this](const CsvCell& cell) { cells_.push_back(cell); });
        splitRecord_ = record;
    }
    FieldValue value;
    value.kind = FieldValue::Kind::Text;
    CsvCellText(text, cells_[static_cast<std::size_t>(field)], value.bytes);
    return value;
}
