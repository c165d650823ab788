#pragma once

#include <optional>
#include <string>

// The target named by "--record FILE" or "--record URI" after the test
// code on the program's command line; none without it. Any other argument after the code is
// left alone. Raises ERecordError for a "--record" with nothing after it.
std::optional<std::string> RecordPathArgument();
