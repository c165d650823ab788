// Linked into the benchmark builds of the program and of the bare Qt
// program: at the first paint of a window it prints when the paint ended
// and the peak memory so far, and ends the process.

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>

#include "bench/probe/FirstPaint.h"

namespace {
void ReportFirstPaint() {
    WatchFirstPaint([](std::int64_t paintedAt) {
        char line[128];
        std::snprintf(line, sizeof line, "first_paint_ns=%lld peak_rss_kb=%ld", static_cast<long long>(paintedAt),
                      PeakResidentKilobytes());
        PrintFigures(line);
        std::_Exit(0);
    });
}
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ReportFirstPaint)
