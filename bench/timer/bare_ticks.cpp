// The yardstick for the countdown's accuracy: a bare Qt program with a
// window like the quiz screen's and a precise 1000 ms timer, run beside the
// program so that both see the same machine load. Prints when each of the
// first VQ_BENCH_TICKS ticks (default 9) fired, on the monotonic clock.

#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "bench/probe/FirstPaint.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(777, 596);
    window.show();

    const char* wanted = std::getenv("VQ_BENCH_TICKS");
    const auto count = static_cast<std::size_t>(wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : 9);
    std::vector<std::int64_t> ticks;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ticks.push_back(MonotonicNanoseconds());
        if (ticks.size() < count) return;
        std::string line = "tick_ns=";
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            if (i > 0) line += ',';
            line += std::to_string(ticks[i]);
        }
        PrintFigures(line.c_str());
        application.quit();
    });
    timer.start();
    return application.exec();
}
