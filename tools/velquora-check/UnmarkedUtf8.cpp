#include "UnmarkedUtf8.h"

#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/db/TableDrivers.h"
#include "platform/db/TableResolver.h"
#include "platform/text/Exception.h"

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bytes of the UTF-8 sequence that lead starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Well-formed UTF-8 with at least one character beyond ASCII. Code page 932
// text is almost never that: a kana or kanji in it is a lead byte followed
// by a byte that no UTF-8 sequence allows.
bool LooksLikeUtf8(std::string_view bytes) {
    bool beyondAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(bytes[i]));
        if (length == 0 || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        beyondAscii |= length > 1;
        i += length;
    }
    return beyondAscii;
}

bool IsUnmarkedUtf8Csv(const TestLocation& location, const char* suffix) {
    try {
        const TableFile file = ResolveTable(location.Directory().ToStdString(), location.TableName(suffix).View(), TableDrivers());
        if (file.driver->Extension() != "csv") return false;
        std::ifstream in(file.path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return !std::string_view(bytes).starts_with(kByteOrderMark) && LooksLikeUtf8(bytes);
    } catch (const Exception&) {
        return false;  // the table's own check says why it cannot be read
    }
}
}  // namespace

void CheckUnmarkedUtf8(const TestLocation& location, CheckedTest& test, Findings& findings) {
    const std::pair<const char*, const std::string*> tables[] = {
        {"h", &test.headerFile}, {"b", &test.questionFile}, {"e", &test.evaluationFile}};
    for (const auto& [suffix, file] : tables) {
        if (!IsUnmarkedUtf8Csv(location, suffix)) continue;
        test.unmarkedUtf8Files.push_back(*file);
        findings.Warning(*file, 0, "-",
                         "BOM (バイト順マーク) のない UTF-8 で保存されたファイルのようです。BOM がないと Shift-JIS "
                         "(コードページ 932) として読まれ、文字化けします。表計算ソフトの「CSV UTF-8」など、BOM "
                         "付きの形式で保存し直してください");
    }
}
