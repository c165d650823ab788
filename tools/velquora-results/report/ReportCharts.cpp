/*
 * Draws the report's charts as SVG strings. Open writes the svg element with its title and desc.
 * Small helpers write labels, rectangles and lines, with every coordinate formatted to one decimal
 * through Px. Each chart function appends its shapes and closes the element. Every text placed
 * inside goes through Html. Ids given to charts must differ, because the title and desc ids are
 * built from them.
 */
#include "ReportCharts.h"

#include <algorithm>
#include <cstdio>

#include "HtmlText.h"

namespace {
// Indexed by answers 0..2, with time-outs at 3, which is the same order as the counts
// StackedBarSvg receives. BarChartSvg uses only the first colour.
const char* const kSegmentColours[4] = {"#3b6fb6", "#e0913a", "#4a9b5c", "#9a9a9a"};
const char* const kSegmentNames[4] = {"答え 1", "答え 2", "答え 3", "時間切れ"};

// Formats a coordinate or length to one decimal place.
std::string Px(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The viewBox matches the width and height, so one user unit is one pixel. aria-labelledby names
// both the title id and the desc id.
std::string Open(const ChartText& text, int width, int height) {
    const std::string id = Html(text.id);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" class=\"chart\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + ' ' +
           std::to_string(height) + "\" aria-labelledby=\"" + id + "-title " + id + "-desc\"><title id=\"" + id +
           "-title\">" + Html(text.title) + "</title><desc id=\"" + id + "-desc\">" + Html(text.description) + "</desc>";
}

std::string Label(double x, double y, const std::string& text, const char* anchor = "middle") {
    return "<text x=\"" + Px(x) + "\" y=\"" + Px(y) + "\" text-anchor=\"" + anchor + "\">" + Html(text) + "</text>";
}

std::string Rect(double x, double y, double width, double height, const char* colour) {
    return "<rect x=\"" + Px(x) + "\" y=\"" + Px(y) + "\" width=\"" + Px(width) + "\" height=\"" + Px(height) +
           "\" fill=\"" + colour + "\"/>";
}

std::string Line(double x1, double y1, double x2, double y2, const char* colour, double width = 1) {
    return "<line x1=\"" + Px(x1) + "\" y1=\"" + Px(y1) + "\" x2=\"" + Px(x2) + "\" y2=\"" + Px(y2) + "\" stroke=\"" +
           colour + "\" stroke-width=\"" + Px(width) + "\"/>";
}
}  // namespace

std::string BarChartSvg(const ChartText& text, const std::vector<std::string>& labels,
                        const std::vector<std::int64_t>& counts) {
    const int slot = 40, left = 10, top = 20, plot = 140;
    // Each label gets a 40-pixel slot, with a 10-pixel margin on each side. With no labels one
    // slot is still kept, so 5 labels give a width of 220 and none gives 60.
    const int width = left * 2 + slot * static_cast<int>(std::max<std::size_t>(labels.size(), 1));
    std::string svg = Open(text, width, top + plot + 24);
    // Scaling to the largest count makes the tallest bar fill the 140-pixel plot. The floor of 1
    // keeps the divisor above zero when counts is empty or every count is 0.
    const std::int64_t largest = std::max<std::int64_t>(1, counts.empty() ? 1 : *std::max_element(counts.begin(), counts.end()));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double x = left + slot * static_cast<double>(i);
        // counts must have at least as many entries as labels. Example: counts {5, 10} give
        // heights 70 and 140. Bars stand on the baseline at y = 160, so each rectangle starts at
        // 160 − height.
        const double height = plot * static_cast<double>(counts[i]) / static_cast<double>(largest);
        svg += Rect(x + 4, top + plot - height, slot - 8, height, kSegmentColours[0]);
        svg += Label(x + slot / 2.0, top + plot - height - 4, std::to_string(counts[i]));
        svg += Label(x + slot / 2.0, top + plot + 16, labels[i]);
    }
    svg += Line(left, top + plot, width - left, top + plot, "#333");
    return svg + "</svg>";
}

std::string StackedBarSvg(const ChartText& text, const std::int64_t counts[4]) {
    const int width = 420, left = 10, barWidth = 400, barHeight = 28;
    std::string svg = Open(text, width, 70);
    const std::int64_t total = counts[0] + counts[1] + counts[2] + counts[3];
    double x = left;
    // With no answers, an empty outline takes the bar's place, and the loop below draws no
    // segments.
    if (total == 0) svg += "<rect x=\"10\" y=\"4\" width=\"400\" height=\"28\" fill=\"none\" stroke=\"#999\"/>";
    for (int k = 0; k < 4 && total > 0; ++k) {
        // Segments are laid end to end, each as wide as its share of 400. Example: counts {1, 1,
        // 2, 0} give widths 100, 100, 200 and 0.
        const double share = static_cast<double>(counts[k]) / static_cast<double>(total);
        svg += Rect(x, 4, barWidth * share, barHeight, kSegmentColours[k]);
        x += barWidth * share;
    }
    // The legend is drawn whatever the counts, with its four entries 100 pixels apart.
    for (int k = 0; k < 4; ++k) {
        svg += Rect(left + 100 * k, 44, 12, 12, kSegmentColours[k]);
        svg += Label(left + 100 * k + 16, 55, kSegmentNames[k], "start");
    }
    return svg + "</svg>";
}

std::string BoxSvg(const ChartText& text, const std::optional<double>& q1, const std::optional<double>& median,
                   const std::optional<double>& q3, double axisMax) {
    const int width = 420, left = 10, axis = 400;
    std::string svg = Open(text, width, 64);
    // Times are scaled onto the 400-pixel axis; for example, with axisMax 20000 a q1 of 5000 lands
    // at x = 10 + 100 = 110. An axisMax of 0 or less gives scale 0, which draws everything at the
    // left edge.
    const double scale = axisMax > 0 ? axis / axisMax : 0;
    // The box needs all three quartiles. If any one is missing, only the axis and its labels are
    // drawn.
    if (q1 && median && q3) {
        // The box is kept at least 1 pixel wide, so it stays visible when q1 equals q3.
        svg += "<rect x=\"" + Px(left + *q1 * scale) + "\" y=\"6\" width=\"" + Px(std::max(1.0, (*q3 - *q1) * scale)) +
               "\" height=\"24\" fill=\"#cfdcf0\" stroke=\"#3b6fb6\"/>";
        svg += Line(left + *median * scale, 4, left + *median * scale, 32, "#1d3d6e", 3);
    }
    svg += Line(left, 40, left + axis, 40, "#333");
    svg += Label(left, 56, "0", "start");
    // The end label shows axisMax in seconds, so 20000 becomes "20.0 秒".
    svg += Label(left + axis, 56, Rounded(axisMax / 1000, 1) + " 秒", "end");
    return svg + "</svg>";
}
