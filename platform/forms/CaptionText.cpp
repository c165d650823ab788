#include "CaptionText.h"

#include <string>

AnsiString ShownCaption(const AnsiString& caption, bool oneLine) {
    const std::string_view text = caption.View();
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (byte == '\r' || byte == '\n') {
            if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (!oneLine) shown += '\n';
        } else if (byte != '&') {
            shown += byte;
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            shown += '&';
            ++i;
        }
    }
    return AnsiString(shown);
}
