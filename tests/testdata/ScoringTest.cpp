#include <gtest/gtest.h>

#include <array>

#include "testdata/Scoring.h"

namespace {
TBody WithMarks(std::array<std::array<const char*, 3>, 3> marks) {
    TBody body;
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) body.Marks[k][c] = marks[k][c];
    return body;
}

using Counters = std::array<std::int32_t, 3>;

struct Case {
    const char* name;
    std::array<std::array<const char*, 3>, 3> marks;
    int answer;  // -1: a time-out
    Counters hits;
    Counters possible;
};

const Case kCases[] = {
    {"worked example, second answer", {{{"A", "@", "@"}, {"@", "B", "@"}, {"@", "@", "@"}}}, 1, {0, 1, 0}, {1, 1, 0}},
    {"worked example, time-out", {{{"A", "@", "@"}, {"@", "B", "@"}, {"@", "@", "@"}}}, -1, {0, 0, 0}, {1, 1, 0}},
    {"answer without marks", {{{"@", "@", "@"}, {"A", "B", "A"}, {"@", "@", "B"}}}, 0, {0, 0, 0}, {1, 1, 2}},
    {"two answers marked in one category", {{{"A", "@", "@"}, {"B", "@", "@"}, {"@", "@", "@"}}}, 1, {1, 0, 0}, {2, 0, 0}},
    {"empty mark on a click", {{{"", "@", "@"}, {"@", "@", "@"}, {"@", "@", "@"}}}, 0, {1, 0, 0}, {1, 0, 0}},
    {"empty mark on a time-out", {{{"", "@", "@"}, {"@", "@", "@"}, {"@", "@", "@"}}}, -1, {0, 0, 0}, {0, 0, 0}},
    {"lower-case mark on a click", {{{"a", "@", "@"}, {"@", "@", "@"}, {"@", "@", "@"}}}, 2, {0, 0, 0}, {1, 0, 0}},
    {"lower-case mark on a time-out", {{{"a", "@", "@"}, {"@", "@", "@"}, {"@", "@", "@"}}}, -1, {0, 0, 0}, {0, 0, 0}},
};

TEST(Scoring, ClicksAndTimeOutsCountMarksByTheirRules) {
    for (const Case& c : kCases) {
        const TBody body = WithMarks(c.marks);
        Counters hits{5, 5, 5};  // counting adds to what is there
        Counters possible{7, 7, 7};
        if (c.answer >= 0) ScoreAnswer(body, c.answer, hits.data(), possible.data());
        else ScoreTimeOut(body, possible.data());
        EXPECT_EQ(hits, (Counters{5 + c.hits[0], 5 + c.hits[1], 5 + c.hits[2]})) << c.name;
        EXPECT_EQ(possible, (Counters{7 + c.possible[0], 7 + c.possible[1], 7 + c.possible[2]})) << c.name;
    }
}
}  // namespace
