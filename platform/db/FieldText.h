#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Texts of the values the table component shows.

// The decimal text with the fewest significant digits that reads back to
// the same double: plain notation for decimal exponents -4 to 15 ("5",
// "2.5", "0.001"), otherwise "1.5e+20".
std::string DecimalText(double value);

// A day number (1 = 0001-01-01) as "yyyy/mm/dd"; nothing outside years 1 to 9999.
std::optional<std::string> DateText(std::int64_t dayNumber);

// Milliseconds after midnight as "h:mm:ss"; nothing outside one day.
std::optional<std::string> TimeText(std::int64_t milliseconds);
