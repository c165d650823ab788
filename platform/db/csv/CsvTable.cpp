#include "CsvTable.h"

#include <cstring>
#include <unordered_set>

#include "platform/db/AsciiCase.h"
#include "platform/text/CodePage.h"

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void Damaged(const std::string& message) { throw TableDamaged(message); }

std::string RowText(std::int64_t row) { return std::to_string(row) + " 行目"; }

// A row that is one empty unquoted cell: nothing before its line end.
bool IsBlank(const std::vector<CsvCell>& cells) {
    return cells.size() == 1 && !cells[0].quoted && cells[0].begin == cells[0].end;
}

// The character that starts utf8 and has no code page 932 form, named by
// its code point, since a message in code page 932 cannot show it; or the
// byte that starts no valid UTF-8 sequence.
std::string Unconvertible(std::string_view utf8) {
    static const char kHex[] = "0123456789ABCDEF";
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t codePoint = length == 1 ? lead : lead & (0x3F >> (length - 1));
    bool valid = length > 1 && length <= utf8.size();
    for (std::size_t i = 1; valid && i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[i]);
        valid = (next & 0xC0) == 0x80;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (!valid || codePoint > 0x10FFFF) {
        const std::string hex{kHex[lead >> 4], kHex[lead & 0xF]};
        return "バイト " + hex + " は UTF-8 として正しくありません";
    }
    std::string digits;
    for (char32_t rest = codePoint; rest != 0 || digits.size() < 4; rest >>= 4) digits.insert(digits.begin(), kHex[rest & 0xF]);
    return "文字 U+" + digits + " はコードページ 932 (Shift-JIS) で表せません";
}

// Whether the header row ends in a CR with no LF after it, as a file saved
// with old Macintosh line ends does. Only the first line end outside
// quotes is looked at: a cell's own line break is LF even in such a file.
bool FirstLineEndsInCrAlone(std::string_view rows) {
    bool quoted = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == '"') quoted = !quoted;
        if (quoted) continue;
        if (rows[i] == '\n') return false;
        if (rows[i] == '\r') return i + 1 == rows.size() || rows[i + 1] != '\n';
    }
    return false;
}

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
    const std::string_view rows = Text().substr(start);
    if (FirstLineEndsInCrAlone(rows))
        Damaged("行の終わりが CR だけです (LF がありません)。行は CR LF か LF で終えて保存し直してください");
    IndexRows(start);
    if (utf8_) ConvertToShiftJis();
    ReadFieldNames();
}

// Rows are numbered as the spreadsheet shows them: the header is row 1 and
// a cell with line breaks does not start a new row.
std::string CsvTable::FieldForMessage(std::int64_t row, std::int64_t cell) const {
    if (row == 1 || cell >= static_cast<std::int64_t>(rawNames_.size())) return "項目 (左から " + std::to_string(cell + 1) + " 番目)";
    const std::string& name = rawNames_[static_cast<std::size_t>(cell)];
    return "項目 '" + (utf8_ ? name : ShiftJisToUtf8(name)) + "'";
}

std::size_t CsvTable::SplitRow(std::size_t pos, std::int64_t row, std::vector<CsvCell>& cells) const {
    cells.clear();
    try {
        return ParseCsvRow(Text(), pos, [&cells](const CsvCell& cell) { cells.push_back(cell); });
    } catch (const CsvSyntaxError& error) {
        const std::string where = RowText(row) + "の" + FieldForMessage(row, error.cell);
        if (error.fault == CsvSyntaxError::Fault::UnclosedQuote)
            Damaged(where + " が \" で始まっていますが、閉じる \" がありません");
        Damaged(where + " で、閉じる \" の後にコンマか改行でない文字があります");
    }
}

void CsvTable::FailCellCount(std::int64_t row, std::int64_t cells) const {
    const auto fieldCount = static_cast<std::int64_t>(rawNames_.size());
    const std::string counts = "この行の項目は " + std::to_string(cells) + " 個、項目名の行は " +
                               std::to_string(fieldCount) + " 個です";
    if (cells < fieldCount)
        Damaged(RowText(row) + "に" + FieldForMessage(row, cells) + " がありません: " + counts);
    Damaged(RowText(row) + "の項目が多すぎます: " + counts);
}

void CsvTable::IndexRows(std::size_t start) {
    const std::string_view text = Text();
    std::vector<CsvCell> cells;
    std::size_t pos = SplitRow(start, 1, cells);
    if (IsBlank(cells)) Damaged("1 行目 (項目名の行) が空です");
    for (const CsvCell& cell : cells) rawNames_.push_back(CsvCellText(text, cell).ToStdString());
    for (std::size_t i = 0; i < rawNames_.size(); ++i)
        if (rawNames_[i].empty()) Damaged("1 行目 (項目名の行) の " + std::to_string(i + 1) + " 番目の項目名が空です");
    const auto fieldCount = static_cast<std::int64_t>(rawNames_.size());

    // Blank lines at the end of the file are not records; a blank line
    // before a record is a row with one empty cell.
    rowStarts_.push_back(start);
    std::size_t rowsUpToLastRecord = 1;
    std::size_t recordsEnd = pos;
    std::int64_t firstBlankRow = 0;  // of the blank rows since the last record; 0 when there are none
    for (std::int64_t row = 2; pos < text.size(); ++row) {
        rowStarts_.push_back(pos);
        pos = SplitRow(pos, row, cells);
        if (IsBlank(cells)) {
            if (firstBlankRow == 0) firstBlankRow = row;
            continue;
        }
        if (firstBlankRow != 0 && fieldCount != 1) FailCellCount(firstBlankRow, 1);
        const auto cellCount = static_cast<std::int64_t>(cells.size());
        if (cellCount != fieldCount) FailCellCount(row, cellCount);
        firstBlankRow = 0;
        rowsUpToLastRecord = rowStarts_.size();
        recordsEnd = pos;
    }
    rowStarts_.resize(rowsUpToLastRecord);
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
            std::int64_t cell = -1;
            ParseCsvRow(Text(), begin, [&](const CsvCell& c) {
                if (c.begin <= begin + bad) ++cell;
            });
            const auto number = static_cast<std::int64_t>(row) + 1;
            Damaged(RowText(number) + "の" + FieldForMessage(number, cell) + " の" + Unconvertible(utf8.substr(bad)));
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
    ParseCsvRow(text, rowStarts_.front(), [&](const CsvCell& cell) {
        const std::string name = CsvCellText(text, cell).ToStdString();
        if (!seen.insert(FoldedName(name)).second)
            Damaged("1 行目 (項目名の行) に項目名 '" + ShiftJisToUtf8(name) + "' が二度あります");
        fields_.push_back(FieldInfo{name, FieldValue::Kind::Text, "テキスト"});
    });
}

FieldValue CsvTable::Value(std::int64_t record, int field) {
    if (record != splitRecord_) {
        // The row was split once already when the file was opened, so it
        // splits without a fault now.
        cells_.clear();
        ParseCsvRow(Text(), rowStarts_[static_cast<std::size_t>(record) + 1],
                    [this](const CsvCell& cell) { cells_.push_back(cell); });
        splitRecord_ = record;
    }
    FieldValue value;
    value.kind = FieldValue::Kind::Text;
    value.bytes = CsvCellText(Text(), cells_[static_cast<std::size_t>(field)]);
    return value;
}
