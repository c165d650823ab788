#pragma once

#include <initializer_list>
#include <string_view>

#include "AnsiString.h"

// Builds a message: the template, written in UTF-8 in the source, becomes
// code page 932, and each "%s" in it is replaced by the next argument's
// bytes, which are code page 932 already.
AnsiString Format(std::string_view utf8Template, std::initializer_list<AnsiString> arguments = {});

// A file-system text (a path, a test code) made fit for a message.
AnsiString FromFileSystem(std::string_view path);

AnsiString IntToStr(long long value);
