#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The CSV of records and of the outbox: RFC 4180 quoting, rows ending with
// CRLF. Every cell a record writes or reads goes through here.

// A cell as written: quoted when it holds a comma, a quote or a line
// break, its quotes doubled; CRLF and a lone CR become LF, so that a CRLF
// always ends a row.
std::string CsvCell(std::string_view text);

// The cells as one row, with its CRLF.
std::string CsvRow(const std::vector<std::string>& cells);

// A row read back, with the line it starts on (from 1).
struct CsvRecordRow {
    std::int64_t line;
    std::vector<std::string> cells;
};

// The rows of bytes, each ending with CRLF or LF outside quotes; the last
// may lack its end. Raises ERecordError naming what, and the line, for a
// quote that is never closed or a quoted cell followed by other bytes.
std::vector<CsvRecordRow> ReadCsvRows(std::string_view bytes, const std::string& what);
