#pragma once

#include <atomic>

// Faults of the system calls the record makes, each for the next call
// alone. This test program defines fsync and write itself, in place of the
// C library's, so that the record's own code meets them.
struct SystemCallFaults {
    static inline std::atomic<int> nextFsyncError{0};
    static inline std::atomic<bool> interruptNextWrite{false};
};
