#pragma once

#include "CheckedTest.h"
#include "Findings.h"

// Warns of the bytes in the texts the screens draw (the test's name, the
// category names, questions, answers, comments) that they draw as stand-ins:
// control characters other than tab and line breaks, and byte sequences
// that are not code page 932. Each warning names the file, the record, the
// field and the byte's position in the field, counted from 1.
void CheckTextBytes(const CheckedTest& test, Findings& findings);
