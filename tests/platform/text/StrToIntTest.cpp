#include <gtest/gtest.h>

#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "platform/text/StrToInt.h"

namespace {
struct Good {
    const char* text;
    std::int32_t value;
};
const Good kGood[] = {
    {"0", 0}, {"30", 30}, {"  7", 7}, {"+5", 5}, {"-12", -12}, {"-0", 0}, {"007", 7},
    {"$1F", 31}, {"x10", 16}, {"X10", 16}, {"0x7fffffff", 2147483647}, {"0XA", 10},
    {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
};
const char* const kBad[] = {
    "", " ", "+", "-", "$", "0x", "5 ", "1,", "1.0", "a", "\x82\x50" /* full-width 1 */, "\t5",
    "2147483648", "-2147483649", "99999999999999999999", "-$10", "+0x10", "0x80000000", "$-1",
};

TEST(StrToInt, ReadsWhatTheRulesAllow) {
    for (const Good& good : kGood) EXPECT_EQ(StrToInt(good.text), good.value) << good.text;
}

TEST(StrToInt, RefusesEverythingElseWithTheConversionError) {
    for (const char* bad : kBad) {
        try {
            StrToInt(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(ShiftJisToUtf8(error.Message().View()), "'" + ShiftJisToUtf8(bad) + "' は整数ではありません");
        }
    }
}
}  // namespace
