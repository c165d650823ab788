#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The encodings an 8-bit text can be in. Table texts are code page 932
// (Shift-JIS with its vendor extensions); paths are in the file system's
// encoding, UTF-8 on Linux, whose multibyte sequences never hold an ASCII
// byte, so a path is never scanned with Shift-JIS rules.
enum class CodePage { ShiftJis, FileSystem };

// True when byte starts a double-byte character of code page 932.
bool IsShiftJisLeadByte(unsigned char byte) noexcept;

// Bytes taken by the character that starts at offset: 2 for a Shift-JIS
// lead byte followed by any byte, else 1.
std::size_t CharacterLength(std::string_view text, std::size_t offset, CodePage codePage) noexcept;

// Code page 932 to UTF-8 for display. A byte sequence that is not code page
// 932 becomes U+FFFD; this never fails.
std::string ShiftJisToUtf8(std::string_view shiftJis);

// UTF-8 to code page 932. Returns false, with the offending character's
// byte offset in *badOffset, when the text holds a character that code page
// 932 cannot represent or is not valid UTF-8.
bool Utf8ToShiftJis(std::string_view utf8, std::string& shiftJis, std::size_t* badOffset = nullptr);

// UTF-8 to code page 932 for messages: an unrepresentable character becomes "?".
std::string Utf8ToShiftJisLossy(std::string_view utf8);
