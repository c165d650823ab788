#pragma once

#include <cstdint>
#include <ostream>

#include "DryRun.h"

// Prints a dry run in UTF-8: each question asked with its position and
// text and how it ended, then per category in use the hits, the possible
// marks and the percentage as the evaluation shows it, and the comment.
void PrintDryRun(const LoadedTest& test, std::uint32_t seed, const DryRunResult& result, std::ostream& out);
