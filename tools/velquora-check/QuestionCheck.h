#pragma once

#include "CheckedTest.h"
#include "Findings.h"
#include "testdata/TestLocation.h"

// Reads the question table as the program does and checks its records:
// the fields, the marks, the groups of four. Fills test.bodies.
void CheckQuestions(const TestLocation& location, CheckedTest& test, Findings& findings);

// Checks that there are groups, and the header's TOTAL and OUT against
// them: the limits the program refuses, and which groups are never shuffled.
void CheckQuestionSettings(const TestLocation& location, const CheckedTest& test, Findings& findings);
