#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/AnsiString.h"

// One cell as it lies in the file: [begin, end) without its enclosing
// quotes. A quoted cell may still hold doubled quotes.
struct CsvCell {
    std::size_t begin;
    std::size_t end;
    bool quoted;
};

// How a row breaks the quoting rules, and in which cell (0-based).
struct CsvSyntaxError {
    enum class Fault { UnclosedQuote, TextAfterQuote };
    Fault fault;
    std::int64_t cell;
};

// Reads the row that starts at `pos`, handing each cell to sink, and returns
// the offset just past the row's line end (LF or CRLF; none at the end of
// the text). Quoting follows RFC 4180: a cell that starts with a quote runs
// to the next quote that is not doubled and may hold commas and line
// breaks; a quote inside an unquoted cell is an ordinary character, as
// spreadsheets read it. Throws CsvSyntaxError. The bytes may be code page
// 932 or UTF-8: neither puts a quote, comma, CR or LF inside a character.
template <typename Sink>
std::size_t ParseCsvRow(std::string_view text, std::size_t pos, Sink&& sink) {
    const char* data = text.data();
    const std::size_t size = text.size();
    for (std::int64_t cell = 0;; ++cell) {
        if (pos < size && data[pos] == '"') {
            const std::size_t begin = ++pos;
            // The cell ends at the first quote that is not doubled.
            for (;; ++pos) {
                if (pos >= size) throw CsvSyntaxError{CsvSyntaxError::Fault::UnclosedQuote, cell};
                if (data[pos] != '"') continue;
                if (pos + 1 < size && data[pos + 1] == '"') {
                    ++pos;
                    continue;
                }
                break;
            }
            sink(CsvCell{begin, pos, true});
            ++pos;
        } else {
            const std::size_t begin = pos;
            while (pos < size && data[pos] != ',' && data[pos] != '\n') ++pos;
            std::size_t end = pos;
            if (pos < size && data[pos] == '\n' && end > begin && data[end - 1] == '\r') --end;
            sink(CsvCell{begin, end, false});
        }
        if (pos >= size) return size;
        if (data[pos] == ',') {
            ++pos;
            continue;
        }
        if (data[pos] == '\n') return pos + 1;
        if (data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n') return pos + 2;
        throw CsvSyntaxError{CsvSyntaxError::Fault::TextAfterQuote, cell};
    }
}

// The cell's text, copied once from the file's bytes into its block: a
// quoted cell's doubled quotes become single ones.
inline AnsiString CsvCellText(std::string_view text, const CsvCell& cell) {
    const std::string_view raw = text.substr(cell.begin, cell.end - cell.begin);
    if (!cell.quoted) return AnsiString(raw);
    // Inside a quoted cell every quote is one of a pair.
    const auto pairs = static_cast<std::size_t>(std::count(raw.begin(), raw.end(), '"')) / 2;
    return AnsiString::Written(raw.size() - pairs, [raw](char* out) {
        for (std::size_t i = 0; i < raw.size(); ++i) {
            *out++ = raw[i];
            if (raw[i] == '"') ++i;  // the second quote of a pair
        }
    });
}
