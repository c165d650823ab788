#include "Colors.h"

#include <QColor>

std::optional<TColor> ColorFromName(std::string_view name) {
    struct Named {
        std::string_view name;
        TColor color;
    };
    static constexpr Named kColors[] = {
        {"clBlack", clBlack},     {"clWhite", clWhite},           {"clBlue", clBlue},
        {"clBtnFace", clBtnFace}, {"clWindowText", clWindowText}, {"clNone", clNone},
    };
    for (const Named& entry : kColors)
        if (entry.name == name) return entry.color;
    return std::nullopt;
}

QColor ToQColor(TColor color) {
    if (color == clNone) return QColor(Qt::transparent);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
