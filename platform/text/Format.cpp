#include "Format.h"

#include <string>

AnsiString Format(std::string_view utf8Template, std::initializer_list<AnsiString> arguments) {
    const std::string pattern = Utf8ToShiftJisLossy(utf8Template);
    std::string message;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != arguments.end()) {
            message += next->View();
            ++next;
            ++i;
        } else {
            message += pattern[i];
        }
    }
    return AnsiString(message);
}

AnsiString FromFileSystem(std::string_view path) { return AnsiString(Utf8ToShiftJisLossy(path)); }

AnsiString IntToStr(long long value) { return AnsiString(std::to_string(value)); }
