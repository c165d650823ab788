#pragma once

#include <string>
#include <string_view>

// One cell of a CSV file this program writes, from UTF-8 text: quoted when
// it holds a comma, a quote or a line break, its quotes doubled; CRLF and a
// lone CR become LF, so that a CRLF only ever ends a row.
std::string CsvField(std::string_view utf8);
