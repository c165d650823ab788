#pragma once

#include <filesystem>

#include "testdata/TestLocation.h"

// Writes the test's three tables into directory as CSV files named as the
// program looks for them ("<code>h.csv" ...): code page 932 as stored, a
// header row, the fields the program reads, every record. The copy reads
// back to the same settings, questions and comments. Every table is read
// before anything is written; an existing file is replaced only when
// overwrite is set, and never where another file already claims the
// table's name. Each file is written to a temporary name and renamed into
// place, so a link of a table's name is replaced, never written through.
// The test's own folder is refused, by whatever path it is reached.
// Raises Exception saying what is wrong.
void ExportTest(const TestLocation& source, const std::filesystem::path& directory, bool overwrite);
