#include "FieldDecoder.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

#include "LittleEndian.h"
#include "platform/db/TableDriver.h"

namespace {

using Kind = FieldValue::Kind;

bool AllZero(const std::uint8_t* bytes, int size) {
    return std::all_of(bytes, bytes + size, [](std::uint8_t b) { return b == 0; });
}

std::uint64_t BigEndian(const std::uint8_t* bytes, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | bytes[i];
    return value;
}

FieldValue Null() { return FieldValue{}; }

FieldValue Raw(Kind kind, const std::uint8_t* bytes, std::size_t size) {
    FieldValue value;
    value.kind = kind;
    value.bytes = AnsiString(reinterpret_cast<const char*>(bytes), size);
    return value;
}

// Numbers are stored big-endian with the sign bit flipped, so that the
// bytes sort as the values do; all zero bytes are the null value.
FieldValue SignFlippedInteger(Kind kind, const std::uint8_t* bytes, int size) {
    if (AllZero(bytes, size)) return Null();
    // Flipping the sign bit of a two's complement number of this width and
    // reading the result as signed is the same as subtracting that bit.
    const auto signBit = std::int64_t{1} << (size * 8 - 1);
    FieldValue value;
    value.kind = kind;
    value.integer = static_cast<std::int64_t>(BigEndian(bytes, size)) - signBit;
    return value;
}

// Doubles are stored big-endian; a positive value has its sign bit set, a
// negative one has every bit inverted.
FieldValue Number(const std::uint8_t* bytes, int size) {
    if (AllZero(bytes, size)) return Null();
    constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
    std::uint64_t stored = BigEndian(bytes, size);
    stored = (stored & kSignBit) != 0 ? stored ^ kSignBit : ~stored;
    FieldValue value;
    value.kind = Kind::Number;
    value.number = std::bit_cast<double>(stored);
    return value;
}

FieldValue Logical(std::uint8_t byte) {
    constexpr std::uint8_t kFalse = 0x80;
    constexpr std::uint8_t kTrue = 0x81;
    if (byte == 0) return Null();
    if (byte != kFalse && byte != kTrue) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", byte);
        throw TableDamaged(std::string("論理値 ") + hex + " が正しくありません");
    }
    FieldValue value;
    value.kind = Kind::Logical;
    value.integer = byte == kTrue ? 1 : 0;
    return value;
}

FieldValue Alpha(const std::uint8_t* bytes, int size) {
    const std::uint8_t* end = std::find(bytes, bytes + size, std::uint8_t{0});
    if (end == bytes) return Null();
    return Raw(Kind::Text, bytes, static_cast<std::size_t>(end - bytes));
}

// The pointer's words are little-endian, unlike the field values: the
// blob's place in the blob file, its length, and a modification number.
FieldValue Blob(const ParadoxField& field, const std::uint8_t* bytes, BlobFile& blobs) {
    const int leader = field.size - kBlobPointerSize;
    const LittleEndian pointer({bytes + leader, static_cast<std::size_t>(kBlobPointerSize)});
    const std::uint32_t position = pointer.U32(0);
    const std::uint32_t length = pointer.U32(4);
    if (length == 0) return Null();
    if (length <= static_cast<std::uint32_t>(leader)) return Raw(field.type->kind, bytes, length);
    FieldValue value;
    value.kind = field.type->kind;
    value.bytes = blobs.Read(position, length);
    return value;
}

}  // namespace

FieldValue DecodeField(const ParadoxField& field, const std::uint8_t* bytes, BlobFile& blobs) {
    switch (field.type->letter) {
    case 'A':
        return Alpha(bytes, field.size);
    case 'S':
    case 'I':
    case '+':
    case 'D':
    case 'T':
        return SignFlippedInteger(field.type->kind, bytes, field.size);
    case 'N':
    case '$':
        return Number(bytes, field.size);
    case 'L':
        return Logical(bytes[0]);
    case 'M':
    case 'F':
    case 'B':
        return Blob(field, bytes, blobs);
    default:
        // BCD, timestamp, bytes, and graphic and OLE fields (whose blobs the
        // program has no use for) are given as their raw bytes.
        if (AllZero(bytes, field.size)) return Null();
        return Raw(field.type->kind, bytes, static_cast<std::size_t>(field.size));
    }
}
