#include "Ampersands.h"

#include <string_view>

#include "CaptionTexts.h"

namespace {
// '&' is never the second byte of a code page 932 character, so the bytes
// can be scanned one by one.
bool HasSingleAmpersand(const AnsiString& text) {
    const std::string_view bytes = text.View();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '&') continue;
        if (i + 1 < bytes.size() && bytes[i + 1] == '&') {
            ++i;
            continue;
        }
        return true;
    }
    return false;
}
}  // namespace

void CheckAmpersands(const CheckedTest& test, Findings& findings) {
    ForEachCaptionText(test, [&](const AnsiString& text, const TextPlace& place) {
        if (!HasSingleAmpersand(text)) return;
        findings.Warning(place.file, place.record, place.field,
                         "'&' は画面に出ず、次の文字に下線が引かれます ('R&D' は D に下線の付いた 'RD' になります)。"
                         "'&' を出すには '&&' と書きます");
    });
}
