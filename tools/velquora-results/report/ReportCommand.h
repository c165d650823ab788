#pragma once

#include <string>
#include <vector>

// velquora-results report SOURCE... --test CODE [--dir DIR] --out FOLDER [--force]:
// reads the sittings of the test from every source and writes the report
// into the folder. Warnings (sittings left out) go to stderr. Returns the
// exit code; raises Exception for what stops it.
int RunReport(const std::vector<std::string>& arguments);
