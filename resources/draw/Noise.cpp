#include "Noise.h"

#include <cmath>

namespace {

// The finaliser of MurmurHash3: spreads every input bit over the output.
std::uint32_t Mix(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85ebca6bU;
    h ^= h >> 13;
    h *= 0xc2b2ae35U;
    h ^= h >> 16;
    return h;
}

} // namespace

double Noise::At(int a, int b) const
{
    std::uint32_t h = Mix(seed_ ^ 0x9e3779b9U);
    h = Mix(h ^ static_cast<std::uint32_t>(a));
    h = Mix(h ^ (static_cast<std::uint32_t>(b) * 0x27d4eb2dU));
    return (h >> 8) / static_cast<double>(1U << 24);
}

double Noise::Smooth(double x, double length, int b) const
{
    const double position = x / length;
    const double cell = std::floor(position);
    const double t = position - cell;
    const double eased = t * t * (3.0 - 2.0 * t);
    const int i = static_cast<int>(cell);
    return At(i, b) * (1.0 - eased) + At(i + 1, b) * eased;
}
