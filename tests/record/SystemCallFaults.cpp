#include "SystemCallFaults.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

extern "C" int fsync(int fd) {
    if (const int error = SystemCallFaults::nextFsyncError.exchange(0)) {
        errno = error;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
    if (SystemCallFaults::interruptNextWrite.exchange(false)) {
        errno = EINTR;
        return -1;
    }
    return syscall(SYS_write, fd, bytes, count);
}
