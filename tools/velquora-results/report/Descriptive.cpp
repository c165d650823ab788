/*
 * Computes the report's descriptive figures. Each function returns nullopt for the cases where its
 * figure is undefined.
 */
#include "Descriptive.h"

#include <cmath>

std::optional<double> Quantile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return std::nullopt;
    // Example: for sorted {10, 20, 30, 40} and p = 0.5, h = 1.5 and low = 1, giving 20 + 0.5 × 10
    // = 25.
    const double h = static_cast<double>(sorted.size() - 1) * p;
    const auto low = static_cast<std::size_t>(std::floor(h));
    // When h lands on the last element, as with p = 1, there is no upper neighbour, so the last
    // value is returned as it is.
    if (low + 1 >= sorted.size()) return sorted.back();
    return sorted[low] + (h - static_cast<double>(low)) * (sorted[low + 1] - sorted[low]);
}

std::optional<double> Mean(double sum, double n) {
    if (n <= 0) return std::nullopt;
    return sum / n;
}

std::optional<double> SampleStandardDeviation(const std::vector<double>& values) {
    if (values.size() < 2) return std::nullopt;
    double sum = 0;
    for (const double value : values) sum += value;
    const double mean = sum / static_cast<double>(values.size());
    double squares = 0;
    for (const double value : values) squares += (value - mean) * (value - mean);
    // Example: for values {2, 4} the mean is 3 and the squares sum to 2, giving sqrt(2 / 1) ≈
    // 1.414.
    return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

std::optional<double> Pearson(const PairSums& s) {
    // Item scores and totals are small integers, so their sums are exact in
    // doubles and a side without variance gives exactly 0 here.
    const double sxx = s.xx - s.x * s.x / s.n;
    const double syy = s.yy - s.y * s.y / s.n;
    const double sxy = s.xy - s.x * s.y / s.n;
    // A zero sxx or syy means one side has no variance. For example, x values {1, 1, 1} give xx =
    // 3 and x = 3, so sxx = 3 − 9/3 = 0.
    if (s.n < 2 || sxx <= 0 || syy <= 0) return std::nullopt;
    return sxy / std::sqrt(sxx * syy);
}
