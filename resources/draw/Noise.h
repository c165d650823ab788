#pragma once

#include <cstdint>

// Deterministic noise for the metal texture. Every value is a pure function
// of its seed and coordinates, so a picture comes out the same on every build
// and any part of it can be drawn again on its own.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // A value in [0, 1) for the lattice point (a, b).
    double At(int a, int b) const;

    // A value in [0, 1) that varies smoothly along x with the given wave
    // length and independently from one b to the next.
    double Smooth(double x, double length, int b) const;

private:
    std::uint32_t seed_;
};
