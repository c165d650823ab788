#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testdata/RandomSource.h"
#include "testdata/Shuffle.h"

namespace {
TEST(RandomSource, MatchesTheGeneratorsKnownOutputs) {
    struct Case {
        std::uint32_t seed;
        std::uint32_t first[5];
    };
    const Case cases[] = {
        {0, {0, 346, 13854878, 1621890440, 816282396}},
        {1, {346, 13854878, 1621890440, 816282396, 1778554774}},
        {1700000000, {1936972020, 1555558704, 302468342, 1203813388, 2061280112}},
    };
    for (const Case& c : cases) {
        RandomSource random;
        random.Seed(c.seed);
        for (std::uint32_t expected : c.first) EXPECT_EQ(random.Next(), expected) << "seed " << c.seed;
    }
}

TEST(RandomSource, DrawOfZeroDrawsNothing) {
    RandomSource random;
    random.Seed(1);
    EXPECT_EQ(random.Draw(0), 0);
    EXPECT_EQ(random.Next(), 346u);  // the first number was not used up
}

// Bodies whose question is their table position, and whose every other text
// says which group it belongs to, so a torn record would show.
std::vector<TBody> Numbered(int count) {
    std::vector<TBody> bodies(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        bodies[i].Question = n;
        for (int k = 0; k < 3; ++k) {
            bodies[i].Answers[k] = n + "a" + std::to_string(k);
            for (int c = 0; c < 3; ++c) bodies[i].Marks[k][c] = n + "m" + std::to_string(k) + std::to_string(c);
        }
    }
    return bodies;
}

std::string Order(const std::vector<TBody>& bodies) {
    std::string order;
    for (const TBody& body : bodies) order += (order.empty() ? "" : " ") + body.Question.ToStdString();
    return order;
}

// The orders were worked out apart from this program, by a separate
// implementation of the generator and the exchange loop.
TEST(Shuffle, GivesTheKnownOrders) {
    struct Case {
        int groups;
        int total;
        std::uint32_t seed;
        const char* order;
    };
    const Case cases[] = {
        {0, 0, 5, ""},
        {4, 0, 99, "0 1 2 3"},
        {4, -2, 99, "0 1 2 3"},
        {1, 1, 7, "0"},
        {4, 1, 99, "0 1 2 3"},  // ten exchanges of position 0 with itself
        {2, 2, 1, "1 0"},
        {4, 3, 0, "1 2 0 3"},
        {6, 5, 1700000000, "0 2 4 1 3 5"},
        {12, 7, 4294967295u, "5 2 1 3 0 6 4 7 8 9 10 11"},
        {8, 8, 2147483648u, "3 7 1 4 6 0 2 5"},
        {10, 10, 12345, "1 9 0 4 2 3 5 7 8 6"},
    };
    for (const Case& c : cases) {
        std::vector<TBody> bodies = Numbered(c.groups);
        RandomSource random;
        random.Seed(c.seed);
        std::vector<std::int32_t> tablePositions;
        ShuffleBodies(bodies, c.total, random, &tablePositions);
        const std::string where = std::to_string(c.groups) + " groups, total " + std::to_string(c.total) +
                                  ", seed " + std::to_string(c.seed);
        EXPECT_EQ(Order(bodies), c.order) << where;
        // Each position knows where its record lay in table order.
        std::string positions;
        for (const std::int32_t position : tablePositions) positions += (positions.empty() ? "" : " ") + std::to_string(position);
        EXPECT_EQ(positions, c.order) << where;
    }
}

TEST(Shuffle, ExchangesWholeRecords) {
    std::vector<TBody> bodies = Numbered(30);
    RandomSource random;
    random.Seed(424242);
    ShuffleBodies(bodies, 30, random);
    for (const TBody& body : bodies) {
        const std::string n = body.Question.ToStdString();
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(body.Answers[k], n + "a" + std::to_string(k));
            for (int c = 0; c < 3; ++c) EXPECT_EQ(body.Marks[k][c], n + "m" + std::to_string(k) + std::to_string(c));
        }
    }
}
}  // namespace
