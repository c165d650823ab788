#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/AnsiString.h"
#include "testdata/BandTexts.h"
#include "testdata/TestHeader.h"

// One sitting of a test, as its row in the record tells it.

enum class SittingEnd { Completed, Abandoned };

struct QuestionOutcome {
    static constexpr int kTimeOut = -1;
    std::int32_t group;         // in table order, from 1: group n is records 4n - 3 to 4n
    int answer;                 // 0..2, or kTimeOut
    std::int64_t milliseconds;  // from the question's first paint to its end
};

struct CategoryOutcome {
    AnsiString name;  // code page 932
    std::int32_t hits = 0;
    std::int32_t possible = 0;
    // What the evaluation showed; none when Possible is 0, or when no
    // evaluation was shown.
    std::optional<std::int32_t> percentage;
};

struct Sitting {
    std::string sittingId;  // made when the sitting begins: the key it is stored under
    std::string host;       // the seat's short host name
    std::chrono::system_clock::time_point began;
    std::chrono::system_clock::time_point ended;
    std::string code;  // as the command line gave it
    AnsiString name;   // NAME, code page 932
    std::uint32_t seed = 0;
    SittingEnd end = SittingEnd::Abandoned;
    std::vector<CategoryOutcome> categories;  // those in use
    int band = -1;                            // whose comment the evaluation showed, from 0; -1 for none
    AnsiString comment;                       // code page 932
    std::vector<QuestionOutcome> questions;   // in the order asked
    std::optional<int> extraTimePercent;      // as --extra-time gave it; none without the option
};

// Sets how the sitting ended: the categories in use, named from the
// header's comma list, with their counters; and for a completed sitting the
// percentages, band and comment its evaluation shows. An abandoned sitting
// showed no evaluation, so it keeps the counters alone. The header's
// limits must have been checked when the test was loaded.
void SetOutcome(Sitting& sitting, SittingEnd end, const TestHeader& header, const BandTexts& comments,
                const std::int32_t hits[3], const std::int32_t possible[3]);
