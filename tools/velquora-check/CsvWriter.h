#pragma once

#include <string>
#include <vector>

#include "platform/text/AnsiString.h"

// One CSV row as the table driver reads it back: the cells' bytes as they
// are, separated by commas and ended by CRLF. A cell is quoted, with its
// quotes doubled, when it holds a quote, a comma or a line break (RFC 4180),
// and when it is empty, so that a record of one empty field is not taken
// for a blank line.
std::string CsvRow(const std::vector<AnsiString>& cells);
