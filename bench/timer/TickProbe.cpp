// Linked into the benchmark build of the program that times the countdown:
// from the first paint of the quiz screen on, it notes when each tick of
// the screen's LimitTimer fires, prints the times once VQ_BENCH_TICKS ticks
// (default 9) have fired, and ends the process.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "bench/probe/FirstPaint.h"
#include "quiz/Main.h"

namespace {
int TicksWanted() {
    const char* wanted = std::getenv("VQ_BENCH_TICKS");
    const int count = wanted ? std::atoi(wanted) : 9;
    return count > 0 ? count : 9;
}

void RecordTicks() {
    WatchFirstPaint([](std::int64_t shownAt) {
        TTimer* timer = MainForm->LimitTimer;
        auto ticks = std::make_shared<std::vector<std::int64_t>>();
        const auto wanted = static_cast<std::size_t>(TicksWanted());
        timer->OnTimer = [ticks, wanted, shownAt, tick = timer->OnTimer](TObject* sender) {
            ticks->push_back(MonotonicNanoseconds());
            if (ticks->size() == wanted) {
                std::string line = "shown_ns=" + std::to_string(shownAt) + " tick_ns=";
                for (std::size_t i = 0; i < ticks->size(); ++i) {
                    if (i > 0) line += ',';
                    line += std::to_string((*ticks)[i]);
                }
                PrintFigures(line.c_str());
                std::_Exit(0);
            }
            tick(sender);
        };
    });
}
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(RecordTicks)
