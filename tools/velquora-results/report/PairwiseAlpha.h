#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ReportFigures.h"

// The sums of two items' scores over the sittings that were asked both.
// Counts of sittings held in memory fit 32 bits, and keep the table of
// every pair small enough for the processor's caches.
struct PairCounts {
    std::uint32_t both = 0, first = 0, second = 0, product = 0;
    void Add(int a, int b) {
        ++both;
        first += static_cast<std::uint32_t>(a);
        second += static_cast<std::uint32_t>(b);
        product += static_cast<std::uint32_t>(a * b);
    }
};

// Pairs of p items, j <= k, held in one triangle: the diagonal (j, j)
// holds an item's own sums, over the sittings asked it.
inline std::size_t PairIndex(std::size_t j, std::size_t k) { return k * (k + 1) / 2 + j; }

struct AlphaResult {
    std::optional<double> alpha;
    AlphaGap gap = AlphaGap::None;
};

// Cronbach's alpha from the pairwise-complete covariance matrix C (n - 1):
// p / (p - 1) x (1 - trace(C) / sum(C)). Undefined for fewer than two
// items, for a pair shared by fewer than two sittings, and when sum(C) is 0.
AlphaResult PairwiseAlpha(std::size_t items, const std::vector<PairCounts>& pairs);
