#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What can be said, before any run, of whether the group at position
// (table order, from 0) takes part in the shuffle and whether it is asked.
// The shuffle exchanges positions below TOTAL; the cycle asks positions
// OUT down to 1. total and out are absent where they are unknown or break
// the program's limits. UTF-8, in the checker's words.
std::string GroupOrderText(std::int64_t position, std::optional<std::int32_t> total, std::optional<std::int32_t> out);
