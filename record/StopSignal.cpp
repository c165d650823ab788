#include "StopSignal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "RecordFile.h"
#include "platform/text/Format.h"

StopSignal::StopSignal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (fd_ < 0) throw ERecordError(Format("記録を送る準備ができません (eventfd)"));
}

StopSignal::~StopSignal() { close(fd_); }

void StopSignal::Raise() const {
    const std::uint64_t one = 1;
    // Only full can it fail, and then it is raised already.
    [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

bool StopSignal::Raised() const {
    pollfd raised{fd_, POLLIN, 0};
    return poll(&raised, 1, 0) > 0;
}
