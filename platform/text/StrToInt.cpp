#include "StrToInt.h"

#include <string_view>

#include "Exception.h"
#include "Format.h"

namespace {
int DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}
}  // namespace

bool TryStrToInt(const AnsiString& text, std::int32_t& value) noexcept {
    std::string_view s = text.View();
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);

    bool negative = false;
    int base = 10;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    } else if (s.starts_with("0x") || s.starts_with("0X")) {
        base = 16;
        s.remove_prefix(2);
    } else if (!s.empty() && (s.front() == '$' || s.front() == 'x' || s.front() == 'X')) {
        base = 16;
        s.remove_prefix(1);
    }
    if (s.empty()) return false;

    // The magnitude may reach 2^31 only for a negative decimal number.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (const char c : s) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return false;
        magnitude = magnitude * base + digit;
        if (magnitude > limit) return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

std::int32_t StrToInt(const AnsiString& text) {
    std::int32_t value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError(Format("'%s' は整数ではありません", {text}));
    return value;
}
