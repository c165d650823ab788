#include "FirstPaint.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace {
// Sees every event the application delivers until the first paint of a
// window. A paint is sent from the repaint manager, which flushes the
// window right after it; a zero timer queued during the paint runs once
// that is done.
class FirstPaintFilter : public QObject {
public:
    explicit FirstPaintFilter(std::function<void(std::int64_t)> painted) : painted_(std::move(painted)) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Paint || seen_) return false;
        const auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget || !widget->isWindow()) return false;
        seen_ = true;
        QTimer::singleShot(0, this, [this] {
            const std::int64_t paintedAt = MonotonicNanoseconds();
            QCoreApplication::instance()->removeEventFilter(this);
            painted_(paintedAt);
        });
        return false;
    }

private:
    std::function<void(std::int64_t)> painted_;
    bool seen_ = false;
};
}  // namespace

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

long PeakResidentKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kilobytes = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
    return kilobytes;
}

void WatchFirstPaint(std::function<void(std::int64_t)> painted) {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstPaintFilter(std::move(painted)));
}

void PrintFigures(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}
