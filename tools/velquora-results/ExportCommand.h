#pragma once

#include <string>
#include <vector>

// velquora-results export SOURCE --csv OUT [--test CODE]: writes the
// sittings of a database or a record file as a record file, the same
// columns in the same form, in order of their start. Returns the exit code.
int RunExport(const std::vector<std::string>& arguments);
