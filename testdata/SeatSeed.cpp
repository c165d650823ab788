#include "SeatSeed.h"

#include <unistd.h>

#include <climits>

#include "RandomSource.h"

namespace {
// FNV-1a over the host name's bytes.
std::uint64_t HashBytes(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

// The finaliser of SplitMix64: every input bit reaches every output bit,
// so seats whose names differ in one letter still get far-apart seeds.
std::uint64_t Scramble(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9u;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebu;
    return value ^ (value >> 31);
}
}  // namespace

std::uint32_t MixSeatIntoSeed(std::uint32_t seconds, std::string_view hostName, std::uint32_t processId) {
    // Each value is scrambled in after the one before, so that no two
    // different triples can cancel out.
    const std::uint64_t seat = Scramble(Scramble(Scramble(HashBytes(hostName)) ^ processId) ^ seconds);
    return static_cast<std::uint32_t>(seat >> 32);
}

std::uint32_t SeatSeed() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) name[0] = '\0';
    return MixSeatIntoSeed(SeedFromClock(), name, static_cast<std::uint32_t>(getpid()));
}
