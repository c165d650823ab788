#include <gtest/gtest.h>

#include <cmath>

#include "platform/db/FieldConversion.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

namespace {
using Kind = FieldValue::Kind;

FieldValue Integer(Kind kind, std::int64_t value) { return {kind, value, 0.0, {}}; }
FieldValue Number(double value) { return {Kind::Number, 0, value, {}}; }
FieldValue Text(std::string bytes) { return {Kind::Text, 0, 0.0, std::move(bytes)}; }
FieldValue Null() { return {}; }
FieldInfo Field(Kind kind) { return {"F", kind, "型名"}; }

std::string AsString(const FieldValue& value, Kind fieldKind) {
    return ValueAsString(value, Field(fieldKind), "Table").ToStdString();
}

TEST(FieldConversion, ShowsEveryKindAsText) {
    const struct {
        FieldValue value;
        Kind field;
        std::string text;
    } cases[] = {
        {Text("\x95\x5c"), Kind::Text, "\x95\x5c"},
        {Integer(Kind::Integer, -32767), Kind::Integer, "-32767"},
        {Number(5.0), Kind::Number, "5"},
        {Number(2.5), Kind::Number, "2.5"},
        {Number(0.1), Kind::Number, "0.1"},
        {Number(-0.00012), Kind::Number, "-0.00012"},
        {Number(1234567890123456.0), Kind::Number, "1234567890123456"},
        {Number(1e16), Kind::Number, "1e+16"},
        {Number(1.5e-5), Kind::Number, "1.5e-05"},
        {Integer(Kind::Logical, 1), Kind::Logical, "True"},
        {Integer(Kind::Logical, 0), Kind::Logical, "False"},
        {Integer(Kind::Date, 730120), Kind::Date, "2000/01/01"},
        {Integer(Kind::Date, 1), Kind::Date, "0001/01/01"},
        {Integer(Kind::Time, 45296789), Kind::Time, "12:34:56"},
        {Null(), Kind::Integer, ""},
        {Null(), Kind::Text, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AsString(c.value, c.field), c.text);
    }
}

TEST(FieldConversion, ReadsIntegersAndRefusesWhatIsNone) {
    const struct {
        FieldValue value;
        Kind field;
        std::int32_t integer;
    } good[] = {
        {Integer(Kind::Integer, -2147483648LL), Kind::Integer, INT32_MIN},
        {Number(5.0), Kind::Number, 5},
        {Number(-0.0), Kind::Number, 0},
        {Integer(Kind::Logical, 1), Kind::Logical, 1},
        {Text(" 12"), Kind::Text, 12},
        {Null(), Kind::Integer, 0},
        {Null(), Kind::Number, 0},
    };
    for (const auto& c : good) EXPECT_EQ(ValueAsInteger(c.value, Field(c.field), "Table"), c.integer);

    const struct {
        FieldValue value;
        Kind field;
        std::string message;
    } bad[] = {
        {Number(2.5), Kind::Number, "'2.5' は整数ではありません"},
        {Number(NAN), Kind::Number, "'NaN' は整数ではありません"},
        {Number(3e9), Kind::Number, "'3000000000' は 32 ビット整数の範囲を超えています"},
        {Integer(Kind::Integer, 2147483648LL), Kind::Integer, "'2147483648' は 32 ビット整数の範囲を超えています"},
        {Text("1x"), Kind::Text, "'1x' は整数ではありません"},
        {Null(), Kind::Text, "'' は整数ではありません"},
    };
    for (const auto& c : bad) {
        try {
            ValueAsInteger(c.value, Field(c.field), "Table");
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const EConvertError& error) {
            EXPECT_EQ(ShiftJisToUtf8(error.Message().View()), c.message);
        }
    }
}

TEST(FieldConversion, RefusesTypesWithoutSuchAReadingNamingFieldAndType) {
    const struct {
        bool asInteger;
        FieldValue value;
        Kind field;
        std::string message;
    } cases[] = {
        {true, Integer(Kind::Date, 730120), Kind::Date, "Table: 項目 'F' (型 型名) は整数として読めません"},
        {true, Integer(Kind::Time, 0), Kind::Time, "Table: 項目 'F' (型 型名) は整数として読めません"},
        {true, Null(), Kind::Blob, "Table: 項目 'F' (型 型名) は整数として読めません"},
        {true, FieldValue{Kind::Bytes, 0, 0.0, "\x01"}, Kind::Bytes, "Table: 項目 'F' (型 型名) は整数として読めません"},
        {false, FieldValue{Kind::Bytes, 0, 0.0, "\x01"}, Kind::Bytes, "Table: 項目 'F' (型 型名) は文字列として読めません"},
        {false, Integer(Kind::Date, 0), Kind::Date, "Table: 項目 'F' (型 型名) の値 0 は日付や時刻の範囲の外です"},
        {false, Integer(Kind::Time, 86400000), Kind::Time, "Table: 項目 'F' (型 型名) の値 86400000 は日付や時刻の範囲の外です"},
    };
    for (const auto& c : cases) {
        try {
            if (c.asInteger)
                ValueAsInteger(c.value, Field(c.field), "Table");
            else
                ValueAsString(c.value, Field(c.field), "Table");
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(ShiftJisToUtf8(error.Message().View()), c.message);
        }
    }
}
}  // namespace
