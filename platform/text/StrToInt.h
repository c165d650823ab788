#pragma once

#include <cstdint>

#include "AnsiString.h"

// Reads a 32-bit signed integer: leading spaces, an optional sign and
// decimal digits, or, without a sign, a hexadecimal number after "$", "x",
// "X", "0x" or "0X". Anything else (the empty text, no digits, any
// character after them, a value outside the 32-bit signed range) raises
// EConvertError "'%s' は整数ではありません".
std::int32_t StrToInt(const AnsiString& text);

// The same rules without the error: false when StrToInt would raise.
bool TryStrToInt(const AnsiString& text, std::int32_t& value) noexcept;
