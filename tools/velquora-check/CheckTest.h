#pragma once

#include "CheckedTest.h"
#include "Findings.h"
#include "testdata/TestLocation.h"

// Reads a test's three tables with the program's drivers and rules and
// records every finding: all that would stop the program, and all that
// would make it behave other than a test maker may expect. Reading goes on
// past an error wherever the rest can still be read. Returns what was read.
CheckedTest CheckTest(const TestLocation& location, Findings& findings);
