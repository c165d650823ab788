#pragma once

#include "CheckedTest.h"
#include "Findings.h"

// Measures the test's texts with the fonts, sizes and wrapping rules the
// screens draw them with, and warns of each that does not fit its place:
// a question taller than the question label, an answer wider than its
// button, a category name that runs into its digit window, a comment
// taller than its panel. Needs the forms layer's application initialized.
void CheckTextFit(const CheckedTest& test, Findings& findings);
