#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/velquora-check/HtmlEscape.h"


// A figure as the page shows it: rounded to digits after the point, or a
// dash where it is undefined.
std::string Rounded(const std::optional<double>& value, int digits);
// A share 0..1 as a percentage with one decimal: "12.5%".
std::string Percent(double share);
