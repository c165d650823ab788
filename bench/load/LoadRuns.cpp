#include "LoadRuns.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sys/resource.h>

namespace {
long long ThreadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

long ThreadFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// A line of /proc/self/status, in KiB.
long StatusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    const std::size_t length = std::strlen(key);
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, length, key) == 0) return std::strtol(line.c_str() + length, nullptr, 10);
    return -1;
}
}  // namespace

Stopwatch::Stopwatch() : last_(ThreadNanoseconds()), lastFaults_(ThreadFaults()) {}

void Stopwatch::Lap(const char* phase) {
    const long long now = ThreadNanoseconds();
    const long faults = ThreadFaults();
    laps_.push_back({phase, static_cast<double>(now - last_) / 1e6, faults - lastFaults_});
    last_ = now;
    lastFaults_ = faults;
}

LoadRuns::LoadRuns(int argc, char** argv) {
    char* end = nullptr;
    if (argc == 3) repeats_ = static_cast<int>(std::strtol(argv[2], &end, 10));
    if (argc != 3 || *end != '\0' || repeats_ < 0) {
        std::fprintf(stderr, "usage: %s FILE REPEATS\n", argv[0]);
        std::exit(2);
    }
    file_ = argv[1];
}

void LoadRuns::StartFirst() {
    // Writing 5 sets the peak to what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    residentBefore_ = StatusKilobytes("VmRSS:");
}

void LoadRuns::EndFirst() { growth_ = StatusKilobytes("VmHWM:") - residentBefore_; }

void LoadRuns::Add(const Stopwatch& watch) {
    for (std::size_t i = 0; i < watch.Laps().size(); ++i) {
        const Stopwatch::Phase& lap = watch.Laps()[i];
        if (phases_.size() <= i) phases_.push_back({lap.name, {}, {}});
        phases_[i].milliseconds.push_back(lap.milliseconds);
        phases_[i].faults.push_back(lap.faults);
    }
}

void LoadRuns::Print(const Counted& counted) const {
    std::printf("groups=%zu bytes=%zu growth_kb=%ld", counted.groups, counted.bytes, growth_);
    for (const PhaseRuns& phase : phases_) {
        std::printf(" %s_ms=", phase.name.c_str());
        for (std::size_t i = 0; i < phase.milliseconds.size(); ++i) std::printf("%s%.4f", i ? "," : "", phase.milliseconds[i]);
        std::printf(" %s_faults=", phase.name.c_str());
        for (std::size_t i = 0; i < phase.faults.size(); ++i) std::printf("%s%ld", i ? "," : "", phase.faults[i]);
    }
    std::printf("\n");
}
