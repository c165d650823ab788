#include "LoadRuns.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

namespace {
long long ThreadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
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

Stopwatch::Stopwatch() : last_(ThreadNanoseconds()) {}

void Stopwatch::Lap(const char* phase) {
    const long long now = ThreadNanoseconds();
    laps_.emplace_back(phase, static_cast<double>(now - last_) / 1e6);
    last_ = now;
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
        if (phases_.size() <= i) phases_.emplace_back(watch.Laps()[i].first, std::vector<double>{});
        phases_[i].second.push_back(watch.Laps()[i].second);
    }
}

void LoadRuns::Print(const Counted& counted) const {
    std::printf("groups=%zu bytes=%zu growth_kb=%ld", counted.groups, counted.bytes, growth_);
    for (const auto& [phase, times] : phases_) {
        std::printf(" %s_ms=", phase.c_str());
        for (std::size_t i = 0; i < times.size(); ++i) std::printf("%s%.4f", i ? "," : "", times[i]);
    }
    std::printf("\n");
}
