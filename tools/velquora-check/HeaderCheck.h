#pragma once

#include "CheckedTest.h"
#include "Findings.h"
#include "testdata/TestLocation.h"

// Reads the header table as the program does and checks what the header
// alone decides: that its eight fields read, the category count and
// names, and the time limit. Fills test.header with what could be read.
void CheckHeader(const TestLocation& location, CheckedTest& test, Findings& findings);
