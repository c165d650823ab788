#include "FieldTypes.h"

#include <array>

namespace {

using Kind = FieldValue::Kind;

constexpr std::array kTypes = {
    FieldType{0x01, 'A', Kind::Text, "英数字 (A)", 1, 255},
    FieldType{0x02, 'D', Kind::Date, "日付 (D)", 4, 4},
    FieldType{0x03, 'S', Kind::Integer, "短整数 (S)", 2, 2},
    FieldType{0x04, 'I', Kind::Integer, "長整数 (I)", 4, 4},
    FieldType{0x05, '$', Kind::Number, "通貨 ($)", 8, 8},
    FieldType{0x06, 'N', Kind::Number, "数値 (N)", 8, 8},
    FieldType{0x09, 'L', Kind::Logical, "論理 (L)", 1, 1},
    FieldType{0x0C, 'M', Kind::Text, "メモ (M)", kBlobPointerSize, 255},
    FieldType{0x0D, 'B', Kind::Blob, "バイナリ (B)", kBlobPointerSize, 255},
    FieldType{0x0E, 'F', Kind::Text, "書式付きメモ (F)", kBlobPointerSize, 255},
    FieldType{0x0F, 'O', Kind::Bytes, "OLE (O)", kBlobPointerSize, 255},
    FieldType{0x10, 'G', Kind::Bytes, "グラフィック (G)", kBlobPointerSize, 255},
    FieldType{0x14, 'T', Kind::Time, "時刻 (T)", 4, 4},
    FieldType{0x15, '@', Kind::Bytes, "タイムスタンプ (@)", 8, 8},
    FieldType{0x16, '+', Kind::Integer, "自動増分 (+)", 4, 4},
    FieldType{kBcdType, '#', Kind::Bytes, "BCD (#)", kBcdSize, kBcdSize},
    FieldType{0x18, 'Y', Kind::Bytes, "バイト (Y)", 1, 255},
};

}  // namespace

const FieldType* FindFieldType(std::uint8_t code) {
    for (const FieldType& type : kTypes)
        if (type.code == code) return &type;
    return nullptr;
}
