#include "RandomSource.h"

#include <ctime>
#include <utility>

namespace {
std::function<std::uint32_t()>& Clock() {
    static std::function<std::uint32_t()> clock;
    return clock;
}
}  // namespace

std::uint32_t RandomSource::Next() noexcept {
    state_ = state_ * kMultiplier + 1;
    return static_cast<std::uint32_t>(state_ >> 32) & 0x7fffffffu;
}

std::int32_t RandomSource::Draw(std::int32_t n) noexcept {
    if (n <= 0) return 0;
    return static_cast<std::int32_t>(Next() % static_cast<std::uint32_t>(n));
}

std::uint32_t SeedFromClock() {
    if (Clock()) return Clock()();
    return static_cast<std::uint32_t>(std::time(nullptr));
}

void SetSeedClock(std::function<std::uint32_t()> clock) { Clock() = std::move(clock); }
