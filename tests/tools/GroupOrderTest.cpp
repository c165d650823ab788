#include <gtest/gtest.h>

#include "tools/velquora-check/GroupOrder.h"

TEST(GroupOrder, SaysWhatTheSettingsFixOfAGroupBeforeAnyRun) {
    struct Case {
        std::int64_t position;
        std::optional<std::int32_t> total;
        std::optional<std::int32_t> out;
        const char* text;
    };
    const Case cases[] = {
        // Without a shuffle the order is the table's, asked from position OUT down.
        {0, 0, 3, "位置 0: TOTAL が 0 なので混ぜられません。位置 0 の組は出題されません"},
        {3, 0, 3, "位置 3: TOTAL が 0 なので混ぜられません。毎回 1 問目に出題されます"},
        {1, -2, 3, "位置 1: TOTAL が -2 なので混ぜられません。毎回 3 問目に出題されます"},
        {4, 0, 3, "位置 4: TOTAL が 0 なので混ぜられません。位置が OUT (3) より後ろなので出題されません"},
        // Positions 0..TOTAL-1 are shuffled; 1..min(OUT, TOTAL-1) of them are asked.
        {2, 5, 6, "位置 2: 位置 0〜4 の 5 組の中で混ぜられます。出題されるかは混ぜた結果で決まり、毎回この 5 組のうち 4 組が出題されます"},
        {0, 6, 2, "位置 0: 位置 0〜5 の 6 組の中で混ぜられます。出題されるかは混ぜた結果で決まり、毎回この 6 組のうち 2 組が出題されます"},
        {0, 1, 2, "位置 0: 混ぜる組はこの 1 組だけなので位置 0 のまま動かず、出題されません"},
        // From TOTAL on the groups keep their place.
        {5, 5, 6, "位置 5: 混ぜられず、表の順の位置に残ります。毎回 2 問目に出題されます"},
        {7, 5, 6, "位置 7: 混ぜられず、表の順の位置に残ります。位置が OUT (6) より後ろなので出題されません"},
        {2, std::nullopt, 3, "TOTAL か OUT が読めないか範囲外なので、混ぜられるか、出題されるかは分かりません"},
    };
    for (const Case& c : cases) EXPECT_EQ(GroupOrderText(c.position, c.total, c.out), c.text) << c.position;
}
