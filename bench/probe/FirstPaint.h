#pragma once

#include <cstdint>
#include <functional>

// What the benchmark builds of the program and of the bare Qt program link
// in to time themselves from inside; the shipped program has none of it.

// Nanoseconds on the monotonic clock, the clock the benchmark scripts read
// before they start a program.
std::int64_t MonotonicNanoseconds();

// The peak resident set size of this process so far (VmHWM), in KiB.
long PeakResidentKilobytes();

// Watches the application's events from its construction on. Once the
// first paint of a top-level window has been delivered (and flushed to the
// screen), runs painted with the monotonic time the paint ended. Call it
// from a Q_COREAPP_STARTUP_FUNCTION.
void WatchFirstPaint(std::function<void(std::int64_t paintedAt)> painted);

// Prints a line of "key=value" figures on stdout and flushes it.
void PrintFigures(const char* line);
