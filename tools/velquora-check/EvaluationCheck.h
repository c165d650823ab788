#pragma once

#include "CheckedTest.h"
#include "Findings.h"
#include "testdata/TestLocation.h"

// Checks the bands (EVACOUNT and EVA of the header) and reads the
// evaluation table as the program does: what would stop the program, bands
// that leave scores without a comment or that no score reaches, and bands
// without a comment. Fills test.comments.
void CheckEvaluation(const TestLocation& location, CheckedTest& test, Findings& findings);
