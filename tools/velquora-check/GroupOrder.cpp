#include "GroupOrder.h"

#include <algorithm>

namespace {
// The place in the order of asking of the question at position, when it
// is asked: position OUT comes first.
std::string AskedAt(std::int64_t position, std::int32_t out) {
    return "毎回 " + std::to_string(out - position + 1) + " 問目に出題されます";
}

std::string Unshuffled(std::int64_t position, std::int32_t out) {
    if (position == 0) return "位置 0 の組は出題されません";
    if (position > out) return "位置が OUT (" + std::to_string(out) + ") より後ろなので出題されません";
    return AskedAt(position, out);
}
}  // namespace

std::string GroupOrderText(std::int64_t position, std::optional<std::int32_t> total, std::optional<std::int32_t> out) {
    if (!total || !out) return "TOTAL か OUT が読めないか範囲外なので、混ぜられるか、出題されるかは分かりません";
    const std::string where = "位置 " + std::to_string(position) + ": ";
    if (position >= *total)
        return where + (*total > 0 ? "混ぜられず、表の順の位置に残ります。" : "TOTAL が " + std::to_string(*total) +
                                                                             " なので混ぜられません。") +
               Unshuffled(position, *out);
    // Of the TOTAL shuffled positions, 1 to min(OUT, TOTAL - 1) are asked.
    const std::int64_t asked = std::min<std::int64_t>(*out, *total - 1);
    const std::string mixed = "位置 0〜" + std::to_string(*total - 1) + " の " + std::to_string(*total) + " 組の中で混ぜられます。";
    if (asked == 0) return where + "混ぜる組はこの 1 組だけなので位置 0 のまま動かず、出題されません";
    return where + mixed + "出題されるかは混ぜた結果で決まり、毎回この " + std::to_string(*total) + " 組のうち " +
           std::to_string(asked) + " 組が出題されます";
}
