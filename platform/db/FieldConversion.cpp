#include "FieldConversion.h"

#include <cmath>
#include <limits>

#include "FieldText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"
#include "platform/text/StrToInt.h"

namespace {
using Kind = FieldValue::Kind;

constexpr auto kLowest = std::numeric_limits<std::int32_t>::min();
constexpr auto kHighest = std::numeric_limits<std::int32_t>::max();

[[noreturn]] void FailOutOfRange(const AnsiString& text) {
    throw EConvertError(Format("'%s' は 32 ビット整数の範囲を超えています", {text}));
}

[[noreturn]] void FailForField(const AnsiString& component, std::string_view utf8Template, const FieldInfo& field,
                               const AnsiString& detail = {}) {
    const AnsiString typeName(Utf8ToShiftJisLossy(field.typeName));
    throw EDatabaseError(component + ": " + Format(utf8Template, {AnsiString(field.name), typeName, detail}));
}
}  // namespace

AnsiString ValueAsString(const FieldValue& value, const FieldInfo& field, const AnsiString& component) {
    switch (value.kind) {
    case Kind::Null:
        return {};
    case Kind::Text:
    case Kind::Blob:
        return value.bytes;
    case Kind::Integer:
        return IntToStr(value.integer);
    case Kind::Number:
        return AnsiString(DecimalText(value.number));
    case Kind::Logical:
        return value.integer != 0 ? "True" : "False";
    case Kind::Date:
        if (const auto text = DateText(value.integer)) return AnsiString(*text);
        break;
    case Kind::Time:
        if (const auto text = TimeText(value.integer)) return AnsiString(*text);
        break;
    case Kind::Bytes:
        FailForField(component, "項目 '%s' (型 %s) は文字列として読めません", field);
    }
    FailForField(component, "項目 '%s' (型 %s) の値 %s は日付や時刻の範囲の外です", field, IntToStr(value.integer));
}

std::int32_t ValueAsInteger(const FieldValue& value, const FieldInfo& field, const AnsiString& component) {
    switch (value.kind == Kind::Null ? field.kind : value.kind) {
    case Kind::Integer:
        if (value.integer < kLowest || value.integer > kHighest) FailOutOfRange(IntToStr(value.integer));
        return static_cast<std::int32_t>(value.integer);
    case Kind::Logical:
        return value.integer != 0 ? 1 : 0;
    case Kind::Number: {
        const AnsiString text(DecimalText(value.number));
        if (!std::isfinite(value.number) || std::trunc(value.number) != value.number)
            throw EConvertError(Format("'%s' は整数ではありません", {text}));
        if (value.number < kLowest || value.number > kHighest) FailOutOfRange(text);
        return static_cast<std::int32_t>(value.number);
    }
    case Kind::Text:
        return StrToInt(value.bytes);
    default:
        FailForField(component, "項目 '%s' (型 %s) は整数として読めません", field);
    }
}
