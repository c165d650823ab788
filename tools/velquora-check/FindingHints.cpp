#include "FindingHints.h"

#include <string_view>

#include "Findings.h"
#include "platform/db/AsciiCase.h"
#include "platform/db/TableDrivers.h"
#include "platform/db/TableResolver.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
constexpr std::string_view kFullWidthSpace = "\x81\x40";  // code page 932

// The blank a name starts or ends with: an ASCII space or tab, or a
// full-width space; 0 when it has none there.
std::size_t LeadingBlank(std::string_view name) {
    if (name.starts_with(' ') || name.starts_with('\t')) return 1;
    return name.starts_with(kFullWidthSpace) ? kFullWidthSpace.size() : 0;
}

std::size_t TrailingBlank(std::string_view name) {
    if (name.ends_with(' ') || name.ends_with('\t')) return 1;
    // Only a hint: a character whose second byte is 0x81 followed by '@'
    // would be taken for a full-width space as well.
    return name.ends_with(kFullWidthSpace) ? kFullWidthSpace.size() : 0;
}

std::string_view WithoutBlanks(std::string_view name) {
    while (const std::size_t blank = LeadingBlank(name)) name.remove_prefix(blank);
    while (const std::size_t blank = TrailingBlank(name)) name.remove_suffix(blank);
    return name;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && EqualsIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

bool HeaderTableExists(const TestLocation& location, std::string_view code) {
    try {
        ResolveTable(location.Directory().ToStdString(), std::string(code) + "h", TableDrivers());
        return true;
    } catch (const Exception&) {
        return false;
    }
}
}  // namespace

std::string MissingFieldHint(const TTable& table, const char* field) {
    if (!table.Active()) return "";
    for (const AnsiString& name : table.FieldNames()) {
        if (name.View().size() == std::string_view(field).size()) continue;
        if (EqualsIgnoringAsciiCase(WithoutBlanks(name.View()), field))
            return "。1 行目の項目名が '" + Utf8(name) + "' になっています。名前の前後の空白を消してください";
    }
    return "";
}

std::string FullWidthDigitHint(const AnsiString& value) {
    const std::string_view text = value.View();
    for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i, CodePage::ShiftJis)) {
        // Code page 932 puts the full-width digits at 0x824F to 0x8258.
        if (i + 1 < text.size() && text[i] == '\x82' && text[i + 1] >= '\x4F' && text[i + 1] <= '\x58')
            return "。全角の数字が使われています。半角の数字 (0〜9) で書いてください";
    }
    return "";
}

std::string TableFileCodeHint(const TestLocation& location) {
    std::string_view code = location.Code().View();
    bool fileName = false;
    for (const std::string_view extension : {".csv", ".db"})
        if (EndsWithIgnoringCase(code, extension)) {
            code.remove_suffix(extension.size());
            fileName = true;
        }
    if (code.size() < 2 || std::string_view("hbeHBE").find(code.back()) == std::string_view::npos) return "";
    code.remove_suffix(1);
    // A code that ends in h, b or e is a plain code too, unless the shorter
    // one names a test.
    if (!fileName && !HeaderTableExists(location, code)) return "";
    return "。テストコードは表のファイル名から 'h'、'b'、'e' と拡張子を除いたものです: '" +
           Utf8(FromFileSystem(code)) + "' を指定してください";
}
