#include "FieldText.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>

std::string DecimalText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    // The shortest scientific form that reads back: [-]d[.ddd]e±XX.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    int exponent = 0;
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.data() + scientific.size(),
                    exponent);
    if (exponent < -4 || exponent > 15) return std::string(scientific);

    std::string_view mantissa = scientific.substr(0, e);
    std::string text;
    if (mantissa.front() == '-') {
        text = "-";
        mantissa.remove_prefix(1);
    }
    std::string digits(1, mantissa.front());
    if (mantissa.size() > 2) digits += mantissa.substr(2);  // past "d."
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        text += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        text += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return text;
}

std::optional<std::string> DateText(std::int64_t dayNumber) {
    using namespace std::chrono;
    constexpr std::int64_t lastDay = 3652059;  // 9999-12-31
    if (dayNumber < 1 || dayNumber > lastDay) return std::nullopt;
    const year_month_day date{sys_days{year{1} / January / 1} + days{dayNumber - 1}};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d/%02u/%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return std::string(buffer);
}

std::optional<std::string> TimeText(std::int64_t milliseconds) {
    if (milliseconds < 0 || milliseconds >= 86'400'000) return std::nullopt;
    const std::int64_t seconds = milliseconds / 1000;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return std::string(buffer);
}
