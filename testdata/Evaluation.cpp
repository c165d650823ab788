#include "Evaluation.h"

#include <algorithm>
#include <cassert>

#include "CommaList.h"
#include "platform/text/StrToInt.h"

BandBounds MakeBandBounds(std::int32_t evaCount, AnsiString evaList) {
    assert(evaCount <= kMaxBands);  // every reader checks EVACOUNT first
    BandBounds bounds{};
    std::int32_t sum = 0;
    for (std::int32_t b = 0; b < evaCount; ++b) {
        // 32-bit sums wrap as the bounds are 32-bit; widened so the wrap is defined.
        sum = static_cast<std::int32_t>(static_cast<std::int64_t>(sum) + StrToInt(TakeCommaItem(evaList)));
        bounds[static_cast<std::size_t>(b) + 1] = sum;
    }
    return bounds;
}

std::int32_t Percentage(std::int32_t hits, std::int32_t possible) {
    assert(possible != 0);  // a category without marks has no percentage to show
    const auto product = static_cast<std::int32_t>(static_cast<std::int64_t>(hits) * 100);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(product) / possible);
}

std::array<int, 3> PercentageDigits(std::int32_t percentage) {
    return {percentage % 10, (percentage % 100) / 10, percentage / 100};
}

int PickBand(std::int32_t percentage, const BandBounds& bounds, std::int32_t evaCount) {
    int picked = -1;
    const std::int32_t bands = std::min<std::int32_t>(evaCount, kMaxBands);
    for (std::int32_t b = 0; b < bands; ++b)
        if (bounds[static_cast<std::size_t>(b)] <= percentage && percentage < bounds[static_cast<std::size_t>(b) + 1])
            picked = b;
    return picked;
}

int CommentBand(std::int32_t categoryCount, const std::int32_t hits[3], const std::int32_t possible[3],
                const BandBounds& bounds, std::int32_t evaCount) {
    if (categoryCount < 1 || possible[0] == 0) return -1;
    return PickBand(Percentage(hits[0], possible[0]), bounds, evaCount);
}
