#include "CommaListShape.h"

#include <algorithm>

int CommaCount(const AnsiString& list) {
    const std::string_view bytes = list.View();
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), ','));
}

std::optional<AnsiString> ItemWithoutComma(const AnsiString& list) {
    const std::string_view bytes = list.View();
    if (bytes.empty() || bytes.back() == ',') return std::nullopt;
    const std::size_t comma = bytes.rfind(',');
    return AnsiString(comma == std::string_view::npos ? bytes : bytes.substr(comma + 1));
}
