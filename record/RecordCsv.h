#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The CSV of records and of the outbox: RFC 4180 quoting, rows ending with
// CRLF. Every cell a record writes or reads goes through here.

// A cell as written: quoted when it holds a comma, a quote, a line break,
// a ";" or a tab, its quotes doubled; CRLF and a lone CR become LF, so that
// a CRLF always ends a row; a NUL becomes U+FFFD. A cell that starts with
// "=", "+", "-", "@", a tab, a CR or "'" is written after a "'", so that a
// spreadsheet never runs it as a formula.
std::string CsvCell(std::string_view text);

// The cells as one row, with its CRLF.
std::string CsvRow(const std::vector<std::string>& cells);

// A row read back, with the line it starts on (from 1). The "'" CsvCell put
// before a cell is taken off again.
struct CsvRecordRow {
    std::int64_t line;
    std::vector<std::string> cells;
};

// The rows of bytes, each ending with CRLF or LF outside quotes; the last
// may lack its end. Raises ERecordError naming what, and the line, for a
// quote that is never closed or a quoted cell followed by other bytes.
std::vector<CsvRecordRow> ReadCsvRows(std::string_view bytes, const std::string& what);

// The same one row at a time, for a reader that keeps only what it needs:
// reads the row at offset, which starts on line, into row and moves both
// past it. False, with nothing read, at the end of bytes.
bool ReadCsvRow(std::string_view bytes, std::size_t& offset, std::int64_t& line, CsvRecordRow& row,
                const std::string& what);
