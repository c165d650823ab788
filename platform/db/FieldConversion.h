#pragma once

#include <cstdint>

#include "FieldValue.h"
#include "platform/text/AnsiString.h"

// How the table component turns a field's value into text or an integer.
// Errors about the field name it and start with the component's name.

// Text as stored, numbers in decimal, logical values "True" or "False",
// dates "yyyy/mm/dd", times "h:mm:ss", null as the empty text. Raw bytes
// are refused with EDatabaseError.
AnsiString ValueAsString(const FieldValue& value, const FieldInfo& field, const AnsiString& component);

// Integers that fit in 32 bits, integral numbers, logical values as 0 or 1,
// texts by StrToInt, null as the field's type reads it (numbers as 0, texts
// as the empty text, which StrToInt refuses). A value that is not an
// integer raises EConvertError; a type that holds none raises EDatabaseError.
std::int32_t ValueAsInteger(const FieldValue& value, const FieldInfo& field, const AnsiString& component);
