#include "Shuffle.h"

#include <cassert>
#include <numeric>
#include <utility>

void ShuffleBodies(std::vector<TBody>& bodies, std::int32_t total, RandomSource& random,
                   std::vector<std::int32_t>* tablePositions) {
    // The loader refuses a TOTAL beyond the groups read before it shuffles.
    assert(total <= 0 || static_cast<std::size_t>(total) <= bodies.size());
    if (tablePositions) {
        tablePositions->resize(bodies.size());
        std::iota(tablePositions->begin(), tablePositions->end(), 0);
    }
    for (std::int32_t pass = 0; pass < total; ++pass) {
        for (int exchange = 0; exchange < 10; ++exchange) {
            const auto a = static_cast<std::size_t>(random.Draw(total));
            const auto b = static_cast<std::size_t>(random.Draw(total));
            if (a == b) continue;
            swap(bodies[a], bodies[b]);
            if (tablePositions) std::swap((*tablePositions)[a], (*tablePositions)[b]);
        }
    }
}
