#pragma once

#include "platform/text/AnsiString.h"

// The name of one of the test's tables: the test code from the command line,
// unchanged, followed by suffix ("h", "b" or "e"). The code becomes a file
// name, so one that is not a plain file name (it holds "/", "\" or a NUL,
// or is "." or "..") is refused with ETestError before any table is touched.
AnsiString TestTableName(const char* suffix);

// The same for a code given by the caller instead of the command line.
AnsiString TestTableName(const AnsiString& code, const char* suffix);
