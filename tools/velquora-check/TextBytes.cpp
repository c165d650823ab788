#include "TextBytes.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "CaptionTexts.h"
#include "platform/text/CodePage.h"

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

const char* const kControlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF",
                                       "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                       "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

bool IsDrawnControl(unsigned char byte) { return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F; }

std::string Hex(std::string_view bytes) {
    std::string hex;
    for (const unsigned char byte : bytes) {
        char two[8];
        std::snprintf(two, sizeof two, "%s0x%02X", hex.empty() ? "" : " ", byte);
        hex += two;
    }
    return hex;
}

// What is wrong with the character at offset, or the empty text.
std::string FaultAt(std::string_view text, std::size_t offset, std::size_t length) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (length == 1 && IsDrawnControl(byte))
        return std::string("制御文字 ") + (byte == 0x7F ? "DEL" : kControlNames[byte]) + " (" + Hex(text.substr(offset, 1)) + ")";
    if (ShiftJisToUtf8(text.substr(offset, length)).find(kReplacement) != std::string::npos)
        return "コードページ 932 (Shift-JIS) として正しくないバイト " + Hex(text.substr(offset, length));
    return "";
}

void CheckText(const AnsiString& value, const std::string& file, std::int64_t record, const std::string& field,
               Findings& findings) {
    const std::string_view text = value.View();
    bool controls = false;
    for (const char c : text) controls |= IsDrawnControl(static_cast<unsigned char>(c));
    // Most texts decode cleanly and hold no control character: they are
    // looked at character by character only when something is there.
    if (!controls && ShiftJisToUtf8(text).find(kReplacement) == std::string::npos) return;

    std::string first;
    std::size_t firstOffset = 0;
    int more = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t length = CharacterLength(text, offset, CodePage::ShiftJis);
        const std::string fault = FaultAt(text, offset, std::min(length, text.size() - offset));
        if (!fault.empty()) {
            if (first.empty()) {
                first = fault;
                firstOffset = offset;
            } else {
                ++more;
            }
        }
        offset += length;
    }
    if (first.empty()) return;
    findings.Warning(file, record, field,
                     std::to_string(firstOffset + 1) + " バイト目に" + first + "があり、画面では代わりの形で描かれます" +
                         (more > 0 ? " (ほかに " + std::to_string(more) + " か所)" : ""));
}
}  // namespace

void CheckTextBytes(const CheckedTest& test, Findings& findings) {
    const auto unmarked = [&test](const std::string& file) {
        return std::find(test.unmarkedUtf8Files.begin(), test.unmarkedUtf8Files.end(), file) !=
               test.unmarkedUtf8Files.end();
    };
    // A file that is UTF-8 read as code page 932 is named once for it, not
    // byte by byte.
    if (test.header.Name && !unmarked(test.headerFile)) CheckText(*test.header.Name, test.headerFile, 1, "NAME", findings);
    ForEachCaptionText(test, [&](const AnsiString& text, const TextPlace& place) {
        if (!unmarked(place.file)) CheckText(text, place.file, place.record, place.field, findings);
    });
}
