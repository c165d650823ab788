#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "testdata/TBody.h"

// The question bank of the benchmark table in folder, read as the quiz
// screen's LoadTest reads its test: the table opened and read in groups of
// four records.
std::vector<TBody> ReadQuestionBank(const std::filesystem::path& folder);

// The first `total` groups shuffled as LoadTest shuffles them, from a fixed
// seed.
void ShuffleQuestionBank(std::vector<TBody>& bodies, std::int32_t total);
