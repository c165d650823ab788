#include "CsvTable.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/db/AsciiCase.h"
#include "platform/text/CodePage.h"
#include "platform/text/Prefault.h"

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void Damaged(const std::string& message) { throw TableDamaged(message); }

std::string RowText(std::int64_t row) { return std::to_string(row) + " 行目"; }

// The offset of the first byte c at or after from, or the text's size.
std::size_t FindByte(std::string_view text, std::size_t from, char c) {
    const void* found = std::memchr(text.data() + from, c, text.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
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
    if (!std::memchr(rows.data(), '\n', rows.size()) && std::memchr(rows.data(), '\r', rows.size()))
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

CsvTable::RowShape CsvTable::ScanRow(std::size_t pos, std::int64_t row, std::size_t& nextQuote) const {
    const std::string_view text = Text();
    const char* data = text.data();
    if (nextQuote < pos) nextQuote = FindByte(text, pos, '"');
    const std::size_t lineEnd = FindByte(text, pos, '\n');
    const bool lineFeed = lineEnd < text.size();

    // Most rows hold no quote: their cells are what the commas separate.
    if (nextQuote >= lineEnd) {
        const std::size_t length = lineEnd - pos;
        const bool blank = length == 0 || (length == 1 && data[pos] == '\r' && lineFeed);
        const auto commas = std::count(data + pos, data + lineEnd, ',');
        return {lineFeed ? lineEnd + 1 : lineEnd, static_cast<std::int64_t>(commas) + 1, blank};
    }

    RowShape shape{0, 0, false};
    try {
        shape.next = ParseCsvRow(text, pos, [&shape](const CsvCell&) { ++shape.cells; });
    } catch (const CsvSyntaxError& error) {
        const std::string where = RowText(row) + "の" + FieldForMessage(row, error.cell);
        if (error.fault == CsvSyntaxError::Fault::UnclosedQuote)
            Damaged(where + " が \" で始まっていますが、閉じる \" がありません");
        Damaged(where + " で、閉じる \" の後にコンマか改行でない文字があります");
    }
    return shape;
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
    std::size_t nextQuote = FindByte(text, start, '"');
    const RowShape header = ScanRow(start, 1, nextQuote);
    if (header.blank) Damaged("1 行目 (項目名の行) が空です");
    std::string name;
    ParseCsvRow(text, start, [&](const CsvCell& cell) {
        CsvCellText(text, cell, name);
        rawNames_.push_back(name);
    });
    for (std::size_t i = 0; i < rawNames_.size(); ++i)
        if (rawNames_[i].empty()) Damaged("1 行目 (項目名の行) の " + std::to_string(i + 1) + " 番目の項目名が空です");
    const auto fieldCount = static_cast<std::int64_t>(rawNames_.size());

    // Counting the lines first lets the index be allocated, and its pages
    // backed, once.
    rowStarts_.reserve(static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(header.next),
                                                           text.end(), '\n')) + 3);
    PrefaultForWriting(rowStarts_.data(), rowStarts_.capacity() * sizeof(std::size_t));

    // Blank lines at the end of the file are not records; a blank line
    // before a record is a row with one empty cell.
    rowStarts_.push_back(start);
    std::size_t pos = header.next;
    std::size_t recordsEnd = pos;
    std::size_t firstBlank = 0;
    std::int64_t firstBlankRow = 0;
    std::int64_t blanks = 0;
    for (std::int64_t row = 2; pos < text.size(); ++row) {
        const std::size_t rowStart = pos;
        const RowShape shape = ScanRow(pos, row, nextQuote);
        pos = shape.next;
        if (shape.blank) {
            if (blanks++ == 0) {
                firstBlank = rowStart;
                firstBlankRow = row;
            }
            continue;
        }
        if (blanks > 0) {
            if (fieldCount != 1) FailCellCount(firstBlankRow, 1);
            for (std::size_t blank = firstBlank; blank < rowStart; blank = text.find('\n', blank) + 1)
                rowStarts_.push_back(blank);
            blanks = 0;
        }
        if (shape.cells != fieldCount) FailCellCount(row, shape.cells);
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
    std::string name;
    ParseCsvRow(text, rowStarts_.front(), [&](const CsvCell& cell) {
        CsvCellText(text, cell, name);
        if (!seen.insert(FoldedName(name)).second)
            Damaged("1 行目 (項目名の行) に項目名 '" + ShiftJisToUtf8(name) + "' が二度あります");
        fields_.push_back(FieldInfo{name, FieldValue::Kind::Text, "テキスト"});
    });
}

const CsvCell& CsvTable::Cell(std::int64_t record, int field) {
    if (record != splitRecord_) {
        cells_.clear();
        const std::size_t begin = rowStarts_[static_cast<std::size_t>(record) + 1];
        if (!SplitRowWithoutQuotes(begin, rowStarts_[static_cast<std::size_t>(record) + 2]))
            ParseCsvRow(Text(), begin, [this](const CsvCell& cell) { cells_.push_back(cell); });
        splitRecord_ = record;
    }
    return cells_[static_cast<std::size_t>(field)];
}

// What ParseCsvRow makes of such a row, found with memchr instead of byte
// by byte: the cells between the commas, the last one up to the line feed
// and without a CR just before it.
bool CsvTable::SplitRowWithoutQuotes(std::size_t begin, std::size_t end) {
    const char* data = bytes_.data.get();
    if (std::memchr(data + begin, '"', end - begin)) return false;
    const bool lineFeed = end > begin && data[end - 1] == '\n';
    const std::size_t lineEnd = lineFeed ? end - 1 : end;
    for (std::size_t cell = begin;;) {
        const void* comma = std::memchr(data + cell, ',', lineEnd - cell);
        if (!comma) {
            const bool carriageReturn = lineFeed && lineEnd > cell && data[lineEnd - 1] == '\r';
            cells_.push_back(CsvCell{cell, carriageReturn ? lineEnd - 1 : lineEnd, false});
            return true;
        }
        const auto at = static_cast<std::size_t>(static_cast<const char*>(comma) - data);
        cells_.push_back(CsvCell{cell, at, false});
        cell = at + 1;
    }
}

FieldValue CsvTable::Value(std::int64_t record, int field) {
    FieldValue value;
    value.kind = FieldValue::Kind::Text;
    CsvCellText(Text(), Cell(record, field), value.bytes);
    return value;
}

std::optional<std::string_view> CsvTable::StoredText(std::int64_t record, int field) {
    const CsvCell& cell = Cell(record, field);
    const std::string_view text = Text().substr(cell.begin, cell.end - cell.begin);
    // Only a doubled quote makes the text differ from the bytes.
    if (cell.quoted && text.find('"') != std::string_view::npos) return std::nullopt;
    return text;
}
