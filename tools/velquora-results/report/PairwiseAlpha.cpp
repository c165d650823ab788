/*
 * Computes Cronbach's alpha from the triangle of PairCounts. Each pair (j, k) with j <= k is
 * visited once, and off-diagonal covariances are counted twice so the sum covers the full
 * symmetric matrix.
 */
#include "PairwiseAlpha.h"

namespace {
// Gives the sample covariance of one pair from its sums: (Σab − Σa·Σb/n) / (n − 1). Example: both
// = 4, first = 2, second = 2 and product = 2 give (2 − 1) / 3 ≈ 0.333.
double Covariance(const PairCounts& pair) {
    const auto n = static_cast<double>(pair.both);
    return (static_cast<double>(pair.product) - static_cast<double>(pair.first) * static_cast<double>(pair.second) / n) /
           (n - 1);
}
}  // namespace

AlphaResult PairwiseAlpha(std::size_t items, const std::vector<PairCounts>& pairs) {
    if (items < 2) return {std::nullopt, AlphaGap::FewerThanTwoItems};
    double trace = 0, sum = 0;
    for (std::size_t k = 0; k < items; ++k) {
        for (std::size_t j = 0; j <= k; ++j) {
            const PairCounts& pair = pairs[PairIndex(j, k)];
            // This check runs before Covariance divides by n − 1. A single rare pair leaves the
            // whole alpha undefined.
            if (pair.both < 2) return {std::nullopt, AlphaGap::PairTooRare};
            const double covariance = Covariance(pair);
            if (j == k) {
                trace += covariance;
                sum += covariance;
            } else {
                sum += 2 * covariance;
            }
        }
    }
    if (sum == 0) return {std::nullopt, AlphaGap::NoVariance};
    const auto p = static_cast<double>(items);
    // Example: 2 items with trace 0.5 and sum 0.8 give 2 / 1 × (1 − 0.625) = 0.75.
    return {p / (p - 1) * (1 - trace / sum), AlphaGap::None};
}
