#include "HtmlText.h"

#include <cmath>
#include <cstdio>

std::string Html(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Rounded(const std::optional<double>& value, int digits) {
    if (!value || !std::isfinite(*value)) return "–";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, *value);
    // "-0.000" says less than it seems to.
    const std::string shown = text;
    return shown.find_first_not_of("-0.") == std::string::npos && shown[0] == '-' ? shown.substr(1) : shown;
}

std::string Percent(double share) { return Rounded(share * 100, 1) + "%"; }
