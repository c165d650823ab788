#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The page's charts, each an inline SVG picture that names itself to a
// screen reader (role="img", a <title> and a <desc> it is labelled by). The
// page puts the same numbers in a table beside each one. Texts are UTF-8
// and escaped here.

struct ChartText {
    std::string id;  // unique on the page
    std::string title;
    std::string description;
};

// Upright bars, one per label, scaled to the largest count.
std::string BarChartSvg(const ChartText& text, const std::vector<std::string>& labels,
                        const std::vector<std::int64_t>& counts);

// One bar across, split into the shares of answers 1, 2, 3 and the
// time-outs, with a legend.
std::string StackedBarSvg(const ChartText& text, const std::int64_t counts[4]);

// A box from the first to the third quartile with the median across it, on
// an axis from 0 to axisMax milliseconds; an empty axis where there are no
// times.
std::string BoxSvg(const ChartText& text, const std::optional<double>& q1, const std::optional<double>& median,
                   const std::optional<double>& q3, double axisMax);
