#include "TextBytes.h"

#include <cstdio>
#include <string>
#include <string_view>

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
    if (test.header.Name) CheckText(*test.header.Name, test.headerFile, 1, "NAME", findings);
    if (test.header.CategoryList) CheckText(*test.header.CategoryList, test.headerFile, 1, "CATEGORY", findings);
    if (test.bodies) {
        for (std::size_t g = 0; g < test.bodies->size(); ++g) {
            const TBody& body = (*test.bodies)[g];
            const GroupRecords records = RecordsOfGroup(g, test.questionRecords);
            CheckText(body.Question, test.questionFile, records.question, "STR", findings);
            // An incomplete last group repeats its last record; it is looked at once.
            for (int k = 0; k < 3; ++k)
                if (k == 0 || records.answers[k] != records.answers[k - 1])
                    CheckText(body.Answers[k], test.questionFile, records.answers[k], "STR", findings);
        }
    }
    if (test.comments)
        for (std::int64_t record = 1; record <= test.evaluationRecords; ++record)
            CheckText((*test.comments)[static_cast<std::size_t>(record - 1)], test.evaluationFile, record, "STR", findings);
}
