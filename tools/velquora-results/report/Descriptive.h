#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Plain descriptive figures. An undefined figure is absent: the mean of
// nothing, the standard deviation of fewer than two values.

// The quantile at p (0..1) of sorted values, linearly interpolated between
// order statistics (Hyndman and Fan's type 7, R's default): position
// (n - 1) p, counted from 0.
std::optional<double> Quantile(const std::vector<double>& sorted, double p);

// Running sums of one variable or of a pair, in doubles.
struct PairSums {
    double n = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;
    void Add(double a, double b) {
        n += 1;
        x += a;
        y += b;
        xx += a * a;
        yy += b * b;
        xy += a * b;
    }
};

std::optional<double> Mean(double sum, double n);
// The sample standard deviation (n - 1), from the values themselves so
// that no sum of squares cancels.
std::optional<double> SampleStandardDeviation(const std::vector<double>& values);
// Pearson's r; absent when either side has no variance.
std::optional<double> Pearson(const PairSums& sums);
