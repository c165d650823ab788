#pragma once

#include <cstdint>
#include <string_view>

#include "platform/db/FieldValue.h"

// What the table format says about one field type code.
struct FieldType {
    std::uint8_t code = 0;       // as stored in the field descriptor
    char letter = '?';           // the format's letter for it: 'A', 'S', '#', ...
    FieldValue::Kind kind = FieldValue::Kind::Null;
    std::string_view name;       // for messages: "英数字 (A)"
    int minimumSize = 0;         // bytes in a record, as the descriptor may give them
    int maximumSize = 0;
};

// The type with this code, or nullptr for a code the format does not have.
const FieldType* FindFieldType(std::uint8_t code);

// BCD numbers always take 17 bytes; their descriptor holds the number of
// decimals instead of a size.
constexpr std::uint8_t kBcdType = 0x17;
constexpr int kBcdSize = 17;

// Blob fields (memo, binary, graphic, OLE) end in a 10-byte pointer into
// the blob file; the bytes before it hold the leader, the blob's start.
constexpr int kBlobPointerSize = 10;
