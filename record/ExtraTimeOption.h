#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Extra time, the accommodation a test centre grants a taker: every
// question gets its LIMIT and PERCENT per cent more.

// PERCENT as the command line gives it: a whole number from 0 to 400,
// written in digits alone. Raises Exception saying what is wrong with text.
int ParseExtraTimePercent(const std::string& text);

// The percent given by "--extra-time PERCENT" after the test code on the
// program's command line; none without it. Raises Exception for a missing
// or bad PERCENT.
std::optional<int> ExtraTimeArgument();

// The seconds a question is given: limit × (1 + percent / 100), rounded
// down, and kept within 32 bits.
std::int32_t GrantedSeconds(std::int32_t limit, int percent);
