#pragma once

#include <cstdint>
#include <string>

#include "platform/text/AnsiString.h"

// One field of one record as a driver decodes it, before the table
// component turns it into text or an integer.
struct FieldValue {
    enum class Kind {
        Null,       // no value stored
        Text,       // bytes: alpha or memo text, as stored (no recoding)
        Integer,    // integer: short, long, autoincrement
        Number,     // number: number or currency
        Logical,    // integer: 0 or 1
        Date,       // integer: day number, 1 = 0001-01-01
        Time,       // integer: milliseconds after midnight
        Bytes,      // bytes: raw field bytes of a type the program does not read
        Blob,       // bytes: binary or graphic blob contents
    };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double number = 0.0;
    AnsiString bytes;  // made once, from the driver's bytes, and handed on as the field's text
};

// The type of a field as the file declares it, for messages and checks.
struct FieldInfo {
    std::string name;       // as stored (bytes)
    FieldValue::Kind kind;  // what its non-null values decode to
    std::string typeName;   // the file format's own name of the type, for messages
};
