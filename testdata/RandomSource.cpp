#include "RandomSource.h"

#include <ctime>
#include <utility>

namespace {
std::function<std::uint32_t()>& Clock() {
    static std::function<std::uint32_t()> clock;
    return clock;
}
}  // namespace

std::uint32_t SeedFromClock() {
    if (Clock()) return Clock()();
    return static_cast<std::uint32_t>(std::time(nullptr));
}

void SetSeedClock(std::function<std::uint32_t()> clock) { Clock() = std::move(clock); }
