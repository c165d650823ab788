#pragma once

#include <cstdint>
#include <functional>

// The pseudo-random generator behind the shuffle: a 64-bit linear
// congruential generator, state = state * (346 * 2^32 + 20021) + 1, whose
// numbers are the upper 32 bits of the state with the top bit cleared.
class RandomSource {
public:
    void Seed(std::uint32_t seed) noexcept { state_ = seed; }
    // The next number, from 0 to 2^31 - 1.
    std::uint32_t Next() noexcept {
        state_ = state_ * kMultiplier + 1;
        return static_cast<std::uint32_t>(state_ >> 32) & 0x7fffffffu;
    }
    // The next number modulo n; 0 without drawing when n is 0 or less.
    std::int32_t Draw(std::int32_t n) noexcept {
        if (n <= 0) return 0;
        return static_cast<std::int32_t>(Next() % static_cast<std::uint32_t>(n));
    }

private:
    static constexpr std::uint64_t kMultiplier = (std::uint64_t{346} << 32) + 20021;
    std::uint64_t state_ = 0;
};

// The calendar time in whole seconds, the seed of every shuffle. Tests set
// a clock of their own; nullptr restores the real one.
std::uint32_t SeedFromClock();
void SetSeedClock(std::function<std::uint32_t()> clock);
