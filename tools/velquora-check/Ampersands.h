#pragma once

#include "CheckedTest.h"
#include "Findings.h"

// Warns of a single "&" in the texts the screens draw as captions (the
// category names, questions, answers, comments): it is not drawn and
// underlines the character after it, so "R&D" shows as "RD". "&&" draws
// one "&" and is fine.
void CheckAmpersands(const CheckedTest& test, Findings& findings);
