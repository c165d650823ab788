#pragma once

#include <cstdint>
#include <string_view>

// A shuffle's seed for one seat of a room: the clock's whole seconds mixed
// with the machine's host name and the process id, so that seats started in
// the same second (and two programs on one machine) shuffle apart. The
// same three values always give the same seed.
std::uint32_t MixSeatIntoSeed(std::uint32_t seconds, std::string_view hostName, std::uint32_t processId);

// MixSeatIntoSeed of SeedFromClock() and this machine and process.
std::uint32_t SeatSeed();
