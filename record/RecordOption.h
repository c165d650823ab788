#pragma once

#include <optional>
#include <string>

// The file named by "--record FILE" after the test code on the program's
// command line; none without it. Any other argument after the code is
// left alone. Raises ERecordError for a "--record" with nothing after it.
std::optional<std::string> RecordPathArgument();
