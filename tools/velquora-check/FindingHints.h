#pragma once

#include <string>

#include "platform/db/TTable.h"
#include "testdata/TestLocation.h"

// The likely fix for a slip a spreadsheet hides, to follow the message of
// the error it causes; the empty text when the slip is not there.

// The open table has the field only with blanks around its name ("STR ").
std::string MissingFieldHint(const TTable& table, const char* field);

// An integer field's text holds full-width digits ("１０").
std::string FullWidthDigitHint(const AnsiString& value);

// The code is a table's file name ("kisoh.csv") or its table name ("kisoh").
std::string TableFileCodeHint(const TestLocation& location);
