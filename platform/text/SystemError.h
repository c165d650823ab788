#pragma once

#include <system_error>

#include "AnsiString.h"

// What a failure of the system means, in Japanese, for a message: "権限が
// ありません" for EACCES. An error without a text of its own gives its
// number and the system's English text.
AnsiString SystemErrorText(const std::error_code& error);
