#pragma once

#include <string>
#include <vector>

// velquora-results init URI: creates the tables of a test centre's
// database from the table file installed beside the program. Running it
// again changes nothing. Returns the exit code.
int RunInit(const std::vector<std::string>& arguments);
