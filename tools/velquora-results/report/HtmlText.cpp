/*
 * Formats figures for the page, showing a dash for any value that is absent or not finite.
 */
#include "HtmlText.h"

#include <cmath>
#include <cstdio>

std::string Rounded(const std::optional<double>& value, int digits) {
    if (!value || !std::isfinite(*value)) return "–";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, *value);
    // "-0.000" says less than it seems to.
    const std::string shown = text;
    // Drops the sign from a value that rounds to zero; for example, -0.0004 at 3 digits prints
    // "-0.000" and is shown as "0.000". Any other text is kept.
    return shown.find_first_not_of("-0.") == std::string::npos && shown[0] == '-' ? shown.substr(1) : shown;
}

std::string Percent(double share) { return Rounded(share * 100, 1) + "%"; }
