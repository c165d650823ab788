/*
 * Escapes byte by byte, and multibyte UTF-8 bytes never match these ASCII characters, so they pass
 * through unchanged.
 */
#include "HtmlEscape.h"

std::string Html(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}
