#include "DesignProperties.h"

#include "Font.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
AnsiString Described(const DesignValue& value) { return AnsiString(Utf8ToShiftJisLossy(DescribeValue(value))); }

void Expect(const DesignValue& value, DesignValue::Kind kind, std::string_view utf8What) {
    if (value.kind != kind)
        throw Exception(Format("%s が要りますが、%s です", {AnsiString(Utf8ToShiftJisLossy(utf8What)), Described(value)}));
}

std::string_view Identifier(const DesignValue& value, std::string_view utf8What) {
    Expect(value, DesignValue::Kind::Identifier, utf8What);
    return value.text;
}

int FontStyleBit(std::string_view name) {
    if (name == "fsBold") return fsBold;
    if (name == "fsItalic") return fsItalic;
    if (name == "fsUnderline") return fsUnderline;
    if (name == "fsStrikeOut") return fsStrikeOut;
    throw Exception(Format("フォントの形 '%s' はありません (fsBold, fsItalic, fsUnderline, fsStrikeOut)",
                           {AnsiString(Utf8ToShiftJisLossy(name))}));
}
}  // namespace

void DesignProperties::Add(std::string_view key, Setter setter) { values_[std::string(key)] = std::move(setter); }

void DesignProperties::Integer(std::string_view key, std::function<void(int)> set, int minimum) {
    Add(key, [set = std::move(set), minimum](const DesignValue& value) {
        Expect(value, DesignValue::Kind::Integer, "整数");
        if (value.integer < minimum || value.integer > INT_MAX)
            throw Exception(Format("%s は範囲 %s から %s の外です",
                                   {IntToStr(value.integer), IntToStr(minimum), IntToStr(INT_MAX)}));
        set(static_cast<int>(value.integer));
    });
}

void DesignProperties::Boolean(std::string_view key, std::function<void(bool)> set) {
    Add(key, [set = std::move(set)](const DesignValue& value) {
        const std::string_view name = Identifier(value, "true か false");
        if (name != "true" && name != "false")
            throw Exception(Format("true か false が要りますが、%s です", {Described(value)}));
        set(name == "true");
    });
}

void DesignProperties::Text(std::string_view key, std::function<void(const AnsiString&)> set) {
    Add(key, [set = std::move(set)](const DesignValue& value) {
        Expect(value, DesignValue::Kind::Text, "文字列");
        std::string shiftJis;
        std::size_t badOffset = 0;
        if (!Utf8ToShiftJis(value.text, shiftJis, &badOffset))
            throw Exception(Format("文字列の %s バイト目の文字はシフト JIS にありません", {IntToStr(badOffset + 1)}));
        set(AnsiString(shiftJis));
    });
}

void DesignProperties::Name(std::string_view key, std::function<void(const std::string&)> set) {
    Add(key, [set = std::move(set)](const DesignValue& value) {
        Expect(value, DesignValue::Kind::Text, "文字列");
        set(value.text);
    });
}

void DesignProperties::Names(std::string_view key, std::function<void(const std::vector<std::string>&)> set) {
    Add(key, [set = std::move(set)](const DesignValue& value) {
        Expect(value, DesignValue::Kind::List, "文字列のリスト");
        std::vector<std::string> names;
        for (const DesignValue& item : value.items) {
            Expect(item, DesignValue::Kind::Text, "文字列");
            names.push_back(item.text);
        }
        set(names);
    });
}

void DesignProperties::Choice(std::string_view key, std::vector<std::string_view> choices,
                              std::function<void(std::string_view)> set) {
    Add(key, [choices = std::move(choices), set = std::move(set)](const DesignValue& value) {
        std::string allowed;
        for (std::string_view choice : choices) allowed += (allowed.empty() ? "" : ", ") + std::string(choice);
        const std::string_view name = Identifier(value, allowed);
        for (std::string_view choice : choices)
            if (name == choice) {
                set(name);
                return;
            }
        throw Exception(Format("%s は使えません (使えるのは %s)",
                               {AnsiString(Utf8ToShiftJisLossy(name)), AnsiString(allowed)}));
    });
}

void DesignProperties::Color(std::string_view key, std::function<void(TColor)> set) {
    Add(key, [set = std::move(set)](const DesignValue& value) {
        const std::string_view name = Identifier(value, "色の名前");
        const std::optional<TColor> color = ColorFromName(name);
        if (!color) throw Exception(Format("色 '%s' はありません", {AnsiString(Utf8ToShiftJisLossy(name))}));
        set(*color);
    });
}

void DesignProperties::Font(TFont& font, std::function<void()> changed) {
    Add("Font.Name", [&font, changed](const DesignValue& value) {
        Expect(value, DesignValue::Kind::Text, "文字列");
        CheckFontName(value.text);
        font.Name = value.text;
        changed();
    });
    Integer("Font.Height", [&font, changed](int height) {
        font.Height = height;
        changed();
    }, 1);
    Color("Font.Color", [&font, changed](TColor color) {
        font.Color = color;
        changed();
    });
    Add("Font.Style", [&font, changed](const DesignValue& value) {
        Expect(value, DesignValue::Kind::List, "リスト");
        int style = 0;
        for (const DesignValue& item : value.items) style |= FontStyleBit(Identifier(item, "フォントの形"));
        font.Style = style;
        changed();
    });
}

void DesignProperties::Event(std::string_view key, TNotifyEvent& event) { events_[std::string(key)] = &event; }

const DesignProperties::Setter* DesignProperties::FindValue(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

TNotifyEvent* DesignProperties::FindEvent(std::string_view key) const {
    const auto found = events_.find(key);
    return found == events_.end() ? nullptr : found->second;
}
