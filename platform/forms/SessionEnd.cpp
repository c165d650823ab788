#include "SessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
int signalPipe[2] = {-1, -1};
std::function<void()>& DisplayLostHandler() {
    static std::function<void()> lost;
    return lost;
}

// The only work done inside the signal: one byte into a non-blocking pipe.
// A full pipe already holds a byte saying the same.
void NoteSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

void CatchUnlessIgnored(int number) {
    struct sigaction previous {};
    if (sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}
}  // namespace

void WatchEndSignals(std::function<void()> end) {
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw Exception(Format("終了の合図を受け取る準備ができません: %s", {FromFileSystem(std::strerror(errno))}));
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [end = std::move(end)] {
        char bytes[64];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        end();
    });
    for (const int number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) CatchUnlessIgnored(number);
}

void OnDisplayLost(std::function<void()> lost) { DisplayLostHandler() = std::move(lost); }

void EndForLostDisplay() {
    // What the handler does may meet the broken connection again and come
    // back here; the second time only ends.
    static bool ending = false;
    if (!ending) {
        ending = true;
        if (DisplayLostHandler()) DisplayLostHandler()();
    }
    std::fflush(nullptr);
    _exit(0);
}
