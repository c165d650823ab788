#pragma once

#include <optional>

#include "platform/text/AnsiString.h"

// The folder named by "--dir DIR" after the test code on the program's
// command line, in the file system's encoding; none without it, and then
// the tables lie beside the program. Any other argument after the code is
// left alone. Raises ETestError for a "--dir" with no folder after it.
std::optional<AnsiString> DirArgument();
