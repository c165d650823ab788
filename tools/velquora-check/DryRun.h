#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "testdata/ReadTest.h"

// A test played without a window: loaded as the program loads it (ReadTest), then
// answered question by question, scored and evaluated with the same rules
// as the screens.

// How one question ends: a click on answer 0, 1 or 2, or a time-out.
struct DryAnswer {
    static constexpr int kTimeOut = -1;
    int answer;  // 0..2, or kTimeOut
};

// Reads a comma list of "1", "2", "3" or "t", one item per question (a
// final comma is allowed). Raises Exception naming an item that is none.
std::vector<DryAnswer> ParseDryAnswers(std::string_view list);

struct AskedQuestion {
    std::int32_t position;  // in the shuffled bank
    DryAnswer answer;
};

struct DryRunResult {
    std::vector<AskedQuestion> asked;  // in the order asked
    std::int32_t hits[3] = {0, 0, 0};
    std::int32_t possible[3] = {0, 0, 0};
    int commentBand = -1;  // the band whose comment the evaluation shows; -1 for none
};

// Asks the questions of a test as ReadTest gives it in the
// cycle's order, positions OUT down to 1, each ended by the next answer.
// Raises Exception when the number of answers is not OUT, or for a time-out
// on a test whose LIMIT never lets one come.
DryRunResult PlayDryRun(const LoadedTest& test, const std::vector<DryAnswer>& answers);

// The percentage the evaluation shows for category c; none where nothing
// asked was marked in it (Possible 0), which shows no digits.
std::optional<std::int32_t> ShownPercentage(const DryRunResult& result, int category);
