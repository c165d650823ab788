/*
 * Escapes in one pass while noting whether quotes are needed, so a"b,c becomes "a""b,c".
 */
#include "CsvField.h"

std::string CsvField(std::string_view utf8) {
    std::string text;
    bool quote = false;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r') {
            // A CR followed by an LF is consumed as one break, so "x\r\ny" gives a single LF, not
            // two.
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
            text += '\n';
            quote = true;
        } else {
            if (c == '"') text += '"';
            if (c == '"' || c == ',' || c == '\n') quote = true;
            text += c;
        }
    }
    return quote ? '"' + text + '"' : text;
}
