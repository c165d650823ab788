#include "Font.h"

#include <algorithm>
#include <map>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
// The proportional Japanese gothics that stand for the designs' font, best
// first. IPAPGothic has the same proportions; it has no bold face, and Qt
// emboldens it when bold is asked for.
constexpr std::string_view kDesignGothic = "ＭＳ Ｐゴシック";
const char* const kGothics[] = {"IPAPGothic", "Noto Sans CJK JP"};

// Family for a design's font name, or the empty string when none is
// installed. Looked up once per name.
const QString& Family(std::string_view name) {
    static std::map<std::string, QString, std::less<>> families;
    const auto known = families.find(name);
    if (known != families.end()) return known->second;
    QString family;
    if (name == kDesignGothic) {
        for (const char* candidate : kGothics)
            if (QFontDatabase::hasFamily(QString::fromLatin1(candidate))) {
                family = QString::fromLatin1(candidate);
                break;
            }
    } else {
        const QString requested = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        if (QFontDatabase::hasFamily(requested)) family = requested;
    }
    return families.emplace(std::string(name), family).first->second;
}
}  // namespace

bool JapaneseGothicInstalled() { return !Family(kDesignGothic).isEmpty(); }

void CheckFontName(std::string_view name) {
    if (!Family(name).isEmpty()) return;
    // The package's name is plain ASCII: it can be read even where no font
    // draws the Japanese around it.
    if (name == kDesignGothic)
        throw Exception(Format("フォント '%s' の代わりになる日本語のゴシック体 (IPAPGothic または Noto Sans CJK JP) がありません。"
                               "パッケージ fonts-ipafont-gothic をインストールしてください",
                               {AnsiString(Utf8ToShiftJisLossy(name))}));
    throw Exception(Format("フォント '%s' はありません", {AnsiString(Utf8ToShiftJisLossy(name))}));
}

QFont ToQFont(const TFont& font) {
    CheckFontName(font.Name);
    QFont result(Family(font.Name));
    // Qt's pixel size is the em, which is the character height without the
    // internal leading, for every font: no search for a size is needed.
    result.setPixelSize(std::max(font.Height, 1));
    result.setBold((font.Style & fsBold) != 0);
    result.setItalic((font.Style & fsItalic) != 0);
    result.setUnderline((font.Style & fsUnderline) != 0);
    result.setStrikeOut((font.Style & fsStrikeOut) != 0);
    return result;
}

int BaselineOffset(const TFont& font) {
    // IPAPGothic's ascent and descent fill exactly its em, so its ascent puts
    // the glyphs inside the line; a font that reaches higher is held to it.
    return std::min(QFontMetrics(ToQFont(font)).ascent(), std::max(font.Height, 1));
}
