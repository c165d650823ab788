// Feeds arbitrary texts to StrToInt and TryStrToInt: the two must agree,
// StrToInt may only raise EConvertError, and a plain decimal text must give
// the value the standard library reads from it.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text/Exception.h"
#include "platform/text/StrToInt.h"

namespace {
// The value of "spaces, optional sign, decimal digits" when the text is of
// that form and fits in 32 bits.
bool ReadDecimal(std::string_view text, std::int64_t& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (end != text.data() + text.size()) return false;
    if (error != std::errc() || magnitude > 2147483648ULL) return false;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return value >= INT32_MIN && value <= INT32_MAX;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const AnsiString text(bytes);

    std::int32_t tried = 0;
    const bool ok = TryStrToInt(text, tried);
    try {
        if (StrToInt(text) != tried || !ok) std::abort();
    } catch (const EConvertError&) {
        if (ok) std::abort();
    }

    std::int64_t decimal = 0;
    if (ReadDecimal(bytes, decimal) && (!ok || tried != decimal)) std::abort();
    return 0;
}
