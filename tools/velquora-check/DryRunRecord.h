#pragma once

#include <cstdint>
#include <string>

#include "DryRun.h"
#include "record/Sitting.h"

// The sitting a dry run stands for, as the program would record it: each
// question took 0 ms, and the sitting begins and ends now.
Sitting DrySitting(const LoadedTest& test, const std::string& code, std::uint32_t seed, const DryRunResult& result);
