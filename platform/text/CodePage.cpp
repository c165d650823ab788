#include "CodePage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {
// One iconv conversion descriptor per direction, opened once and reset
// before each use; glibc's "CP932" knows the NEC and IBM extensions that
// plain "SHIFT_JIS" refuses.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as far as it can. Returns the number of input bytes consumed;
    // stops at the first byte sequence it cannot convert.
    std::size_t Run(std::string_view input, std::string& output) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char buffer[1024];
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, static_cast<std::size_t>(out - buffer));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) break;
        }
        return input.size() - inLeft;
    }

private:
    iconv_t handle_;
};

Converter& FromShiftJis() {
    static Converter converter("UTF-8", "CP932");
    return converter;
}
Converter& ToShiftJis() {
    static Converter converter("CP932", "UTF-8");
    return converter;
}

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Length of the UTF-8 sequence that starts with lead, at least 1.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

bool IsShiftJisLeadByte(unsigned char byte) noexcept {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::size_t CharacterLength(std::string_view text, std::size_t offset, CodePage codePage) noexcept {
    if (codePage == CodePage::ShiftJis && offset + 1 < text.size() &&
        IsShiftJisLeadByte(static_cast<unsigned char>(text[offset])))
        return 2;
    return 1;
}

std::string ShiftJisToUtf8(std::string_view shiftJis) {
    if (IsAscii(shiftJis)) return std::string(shiftJis);
    std::string utf8;
    utf8.reserve(shiftJis.size() * 3 / 2);
    Converter& converter = FromShiftJis();
    while (!shiftJis.empty()) {
        const std::size_t done = converter.Valid() ? converter.Run(shiftJis, utf8) : 0;
        shiftJis.remove_prefix(done);
        if (shiftJis.empty()) break;
        // A byte iconv refuses (or a lead byte cut off at the end) draws as
        // the replacement character; the next byte starts afresh.
        utf8 += "\xEF\xBF\xBD";
        shiftJis.remove_prefix(1);
    }
    return utf8;
}

bool Utf8ToShiftJis(std::string_view utf8, std::string& shiftJis, std::size_t* badOffset) {
    shiftJis.clear();
    if (IsAscii(utf8)) {
        shiftJis.assign(utf8);
        return true;
    }
    Converter& converter = ToShiftJis();
    const std::size_t done = converter.Valid() ? converter.Run(utf8, shiftJis) : 0;
    if (done == utf8.size()) return true;
    if (badOffset) *badOffset = done;
    return false;
}

std::string Utf8ToShiftJisLossy(std::string_view utf8) {
    std::string result;
    std::string part;
    std::size_t bad = 0;
    while (!Utf8ToShiftJis(utf8, part, &bad)) {
        result += part;
        result += '?';
        utf8.remove_prefix(std::min(utf8.size(), bad + Utf8SequenceLength(static_cast<unsigned char>(utf8[bad]))));
    }
    return result + part;
}
