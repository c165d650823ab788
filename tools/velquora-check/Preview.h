#pragma once

#include <filesystem>
#include <ostream>

#include "testdata/TestLocation.h"

// Checks the test as the check does and draws its screens into folder with
// the program's own forms, offscreen: question-NNN.png for each group in
// table order, evaluation-band-NN.png for each band and index.html with
// the findings beside them (PreviewPage). Prints the findings to out as
// the check does and returns its exit code. A test of which nothing can be
// read writes nothing. Needs the forms layer's application initialized;
// raises Exception when the folder cannot be taken or written.
int PreviewTest(const TestLocation& location, const std::filesystem::path& folder, bool replace, std::ostream& out);
