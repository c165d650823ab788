/*
 * Reads the extra-time percent from the command line and applies it to a question's limit using
 * 64-bit arithmetic.
 */
#include "ExtraTimeOption.h"

#include <algorithm>
#include <limits>

#include "platform/text/CommandLine.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
constexpr int kMostPercent = 400;
}

int ParseExtraTimePercent(const std::string& text) {
    int percent = 0;
    // At most three characters, so percent never exceeds 999 and cannot overflow before the range
    // check.
    bool digits = !text.empty() && text.size() <= 3;
    for (const char c : text) {
        digits = digits && c >= '0' && c <= '9';
        if (digits) percent = percent * 10 + (c - '0');
    }
    if (!digits || percent > kMostPercent)
        throw Exception(Format("--extra-time の値 '%s' は 0 から 400 までの整数 (延長する割合、%) ではありません",
                               {FromFileSystem(text)}));
    return percent;
}

std::optional<int> ExtraTimeArgument() {
    // Scanning starts after the test code. The first --extra-time wins, and one in last place has
    // no value.
    for (int i = 2; i <= ParamCount(); ++i) {
        if (ParamStr(i).View() != "--extra-time") continue;
        if (i == ParamCount()) throw Exception(Format("--extra-time の後に、延長する割合 (0 から 400 までの整数) がありません"));
        return ParseExtraTimePercent(ParamStr(i + 1).ToStdString());
    }
    return std::nullopt;
}

std::int32_t GrantedSeconds(std::int32_t limit, int percent) {
    const std::int64_t scaled = static_cast<std::int64_t>(limit) * (100 + percent);
    // Rounded down, below zero as well: a negative LIMIT stays one that never runs out.
    const std::int64_t seconds = scaled >= 0 ? scaled / 100 : -((-scaled + 99) / 100);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
