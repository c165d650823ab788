#include "CsvWriter.h"

namespace {
bool NeedsQuotes(std::string_view cell) {
    return cell.empty() || cell.find_first_of("\",\r\n") != std::string_view::npos;
}
}  // namespace

std::string CsvRow(const std::vector<AnsiString>& cells) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) row += ',';
        const std::string_view cell = cells[i].View();
        if (!NeedsQuotes(cell)) {
            row += cell;
            continue;
        }
        row += '"';
        for (const char c : cell) row += c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1);
        row += '"';
    }
    return row + "\r\n";
}
