#pragma once

#include <array>
#include <cstdint>

#include "platform/text/AnsiString.h"

// The arithmetic of the evaluation: percentages, their digits, the band
// bounds and the band a percentage falls in.

constexpr int kMaxBands = 19;  // 20 bounds
constexpr int kMaxBandTexts = 20;

using BandBounds = std::array<std::int32_t, kMaxBands + 1>;

// Bound 0 is 0; bound b + 1 is bound b plus the width of band b, the next
// item of the comma list evaList read with StrToInt (whose error it raises).
// evaCount must not exceed kMaxBands; 0 or less reads no width.
BandBounds MakeBandBounds(std::int32_t evaCount, AnsiString evaList);

// hits x 100 / possible in 32-bit integers, truncated. possible must not be 0.
std::int32_t Percentage(std::int32_t hits, std::int32_t possible);

// The three digits drawn for a percentage: ones, tens, hundreds.
std::array<int, 3> PercentageDigits(std::int32_t percentage);

// The band b (0 .. evaCount - 1) with bounds[b] <= percentage < bounds[b + 1];
// where several match, the last one; -1 where none does.
int PickBand(std::int32_t percentage, const BandBounds& bounds, std::int32_t evaCount);

// The band whose comment the evaluation shows: the one holding the first
// category's percentage. -1 where there is none: no category in use, no
// asked question marked the first one (its Possible is 0), or no band holds
// its percentage.
int CommentBand(std::int32_t categoryCount, const std::int32_t hits[3], const std::int32_t possible[3],
                const BandBounds& bounds, std::int32_t evaCount);
