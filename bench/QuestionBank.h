#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "testdata/TBody.h"

// The question bank of the benchmark table in folder, loaded as the quiz
// screen's LoadTest loads its test: the table opened, read in groups of
// four records, and the first `total` groups shuffled (from a fixed seed).
std::vector<TBody> LoadQuestionBank(const std::filesystem::path& folder, std::int32_t total);

// Its two steps.
std::vector<TBody> ReadQuestionBank(const std::filesystem::path& folder);
void ShuffleQuestionBank(std::vector<TBody>& bodies, std::int32_t total);
