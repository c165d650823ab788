#pragma once

#include "CheckedTest.h"
#include "Findings.h"
#include "TestLocation.h"

// Reads the question table as the program does and checks its records:
// the fields, the marks, the groups of four. Fills test.bodies.
void CheckQuestions(const TestLocation& location, CheckedTest& test, Findings& findings);

// Checks the header's TOTAL and OUT against the groups read: the limits the
// program refuses, and which groups are never shuffled.
void CheckQuestionSettings(const CheckedTest& test, Findings& findings);
