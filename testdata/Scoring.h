#pragma once

#include <cstdint>

#include "TBody.h"

// How one question adds to the per-category counters. Slot c of hits and
// possible belongs to category c; all three categories are always counted.

// A click on answer `answer` (0..2): every mark other than "@" counts. Hits
// from the chosen answer, Possible over all three answers.
void ScoreAnswer(const TBody& body, int answer, std::int32_t hits[3], std::int32_t possible[3]);

// A time-out: only the marks "A" and "B" count, into Possible alone.
void ScoreTimeOut(const TBody& body, std::int32_t possible[3]);
