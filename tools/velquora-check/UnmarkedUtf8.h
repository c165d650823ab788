#pragma once

#include "CheckedTest.h"
#include "Findings.h"
#include "testdata/TestLocation.h"

// Warns, once for each table, of a CSV file that looks like UTF-8 saved
// without its byte-order mark: without the mark the program reads it as
// code page 932 and draws it garbled. Such files are noted in
// test.unmarkedUtf8Files, so that their bytes are not reported one by one.
void CheckUnmarkedUtf8(const TestLocation& location, CheckedTest& test, Findings& findings);
