#include "Shuffle.h"

#include <cassert>
#include <utility>

void ShuffleBodies(std::vector<TBody>& bodies, std::int32_t total, RandomSource& random) {
    // The loader refuses a TOTAL beyond the groups read before it shuffles.
    assert(total <= 0 || static_cast<std::size_t>(total) <= bodies.size());
    for (std::int32_t pass = 0; pass < total; ++pass) {
        for (int exchange = 0; exchange < 10; ++exchange) {
            const std::int32_t a = random.Draw(total);
            const std::int32_t b = random.Draw(total);
            if (a != b) std::swap(bodies[static_cast<std::size_t>(a)], bodies[static_cast<std::size_t>(b)]);
        }
    }
}
