#pragma once

#include "CheckedTest.h"
#include "Findings.h"

// Warns of the groups whose marks the scoring takes otherwise than a test
// maker may mean: two or three answers marked in one category, which adds
// more to Possible than a click can add to Hits, so that the category
// cannot reach 100; and a group with no mark at all, which adds nothing to
// any score. A mark is what a click counts: anything but "@".
void CheckGroupMarks(const CheckedTest& test, Findings& findings);
