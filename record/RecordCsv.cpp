/*
 * Writes and reads the CSV used for records. CsvCell quotes one cell when needed, and CsvRow joins
 * cells with commas and a CRLF. ReadCsvRows parses bytes back into rows, counting lines so that
 * each row knows where it starts and errors can name a line.
 */
#include "RecordCsv.h"

#include "RecordFile.h"
#include "platform/text/Format.h"

std::string CsvCell(std::string_view text) {
    std::string cell;
    bool quote = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // A CR followed by LF is consumed as one break, so "x\r\ny" becomes "x\ny" and not two
            // line breaks.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            cell += '\n';
            quote = true;
        } else {
            if (c == '"') cell += '"';
            if (c == '"' || c == ',' || c == '\n') quote = true;
            cell += c;
        }
    }
    // For example, a"b becomes "a""b", while plain text such as 12 is returned unquoted.
    return quote ? '"' + cell + '"' : cell;
}

std::string CsvRow(const std::vector<std::string>& cells) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) row += ',';
        row += CsvCell(cells[i]);
    }
    return row + "\r\n";
}

namespace {
[[noreturn]] void Fail(std::string_view utf8Template, const std::string& what, std::int64_t line) {
    throw ERecordError(Format(utf8Template, {FromFileSystem(what), IntToStr(line)}));
}
}  // namespace

std::vector<CsvRecordRow> ReadCsvRows(std::string_view bytes, const std::string& what) {
    std::vector<CsvRecordRow> rows;
    std::int64_t line = 1;
    std::size_t i = 0;
    while (i < bytes.size()) {
        CsvRecordRow row{line, {}};
        while (true) {
            std::string cell;
            // A cell is quoted only if its very first byte is a quote. A quote later in an
            // unquoted cell is kept as an ordinary byte.
            if (i < bytes.size() && bytes[i] == '"') {
                const std::int64_t opened = line;
                ++i;
                while (true) {
                    // The error names the line where the quote opened, not where the bytes ran
                    // out.
                    if (i >= bytes.size()) Fail("%s の %s 行目の引用符が閉じていません", what, opened);
                    if (bytes[i] == '"') {
                        if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                            cell += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // Line breaks inside quotes still advance the count, so the next row's line is
                    // its real line in the bytes.
                    if (bytes[i] == '\n') ++line;
                    cell += bytes[i++];
                }
                // After a closing quote, only a comma, a line end or the end of the bytes may
                // follow; "ab"c fails here.
                if (i < bytes.size() && bytes[i] != ',' && bytes[i] != '\r' && bytes[i] != '\n')
                    Fail("%s の %s 行目で、引用符で囲んだ値の後に別の文字があります", what, line);
            } else {
                while (i < bytes.size() && bytes[i] != ',' && bytes[i] != '\r' && bytes[i] != '\n') cell += bytes[i++];
            }
            row.cells.push_back(std::move(cell));
            if (i < bytes.size() && bytes[i] == ',') {
                ++i;
                continue;
            }
            if (i < bytes.size() && bytes[i] == '\r') {
                ++i;
                // A CR must be followed by LF. A CR at the very end of the bytes is accepted as
                // the row's end.
                if (i < bytes.size() && bytes[i] != '\n') Fail("%s の %s 行目に CR だけの改行があります", what, line);
            }
            // At the end of the bytes there is nothing to skip. Because the outer loop stops
            // there, a final line end adds no empty row.
            if (i < bytes.size()) ++i;  // the LF
            ++line;
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
