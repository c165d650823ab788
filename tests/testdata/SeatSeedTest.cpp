#include <gtest/gtest.h>

#include <set>
#include <string>

#include "testdata/SeatSeed.h"

namespace {
TEST(SeatSeed, SeatsOfOneRoomStartedInOneSecondGetSeedsOfTheirOwn) {
    constexpr std::uint32_t kSecond = 1797475008;
    std::set<std::uint32_t> seeds;
    // 500 seats named alike, and one machine's programs a process apart.
    for (int seat = 1; seat <= 500; ++seat) seeds.insert(MixSeatIntoSeed(kSecond, "seat-" + std::to_string(seat), 4242));
    for (std::uint32_t pid = 1000; pid < 1100; ++pid) seeds.insert(MixSeatIntoSeed(kSecond, "seat-1", pid));
    EXPECT_EQ(seeds.size(), 500u + 100u);
    EXPECT_EQ(seeds.count(kSecond), 0u) << "not the clock's seed";
    // The next second gives another order again; the same three values the same one.
    EXPECT_NE(MixSeatIntoSeed(kSecond + 1, "seat-1", 4242), MixSeatIntoSeed(kSecond, "seat-1", 4242));
    EXPECT_EQ(MixSeatIntoSeed(kSecond, "seat-1", 4242), MixSeatIntoSeed(kSecond, "seat-1", 4242));
}
}  // namespace
