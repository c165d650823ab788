#include "Shuffle.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace {
// x % divisor by two multiplications instead of a division, exact for
// every 32-bit x and divisor above 0: inverse_ * x keeps the fraction of
// x / divisor in 64 bits, and the fraction times the divisor, its top 64
// bits, is the remainder.
class Remainder {
public:
    explicit Remainder(std::uint32_t divisor) : divisor_(divisor), inverse_(~std::uint64_t{0} / divisor + 1) {}
    std::uint32_t Of(std::uint32_t x) const {
        const std::uint64_t fraction = inverse_ * x;
        // The top 64 bits of fraction * divisor_, from its two 32-bit halves.
        const std::uint64_t high = (fraction >> 32) * divisor_ + (((fraction & 0xffffffffu) * divisor_) >> 32);
        return static_cast<std::uint32_t>(high >> 32);
    }

private:
    std::uint64_t divisor_;
    std::uint64_t inverse_;
};

// Asks for the cache lines of a body before it is moved.
void Prefetch(const TBody& body) {
    const char* bytes = reinterpret_cast<const char*>(&body);
    for (std::size_t offset = 0; offset < sizeof body; offset += 64) __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + sizeof body - 1);
}

// Moves each body to its new position: position p takes the body that was
// at from[p]. Follows each cycle of the permutation with one body in hand,
// so nothing is copied; from[p] = p marks a position that is done. The
// bodies of a cycle lie anywhere in the bank, so the one a few steps ahead
// is fetched while the current one moves.
void Permute(std::vector<TBody>& bodies, std::vector<std::int32_t>& from) {
    constexpr int kStepsAhead = 8;
    const auto next = [&from](std::size_t position) { return static_cast<std::size_t>(from[position]); };
    for (std::size_t start = 0; start < from.size(); ++start) {
        if (next(start) == start) continue;
        std::size_t ahead = start;
        for (int step = 0; step < kStepsAhead && (step == 0 || ahead != start); ++step) {
            ahead = next(ahead);
            Prefetch(bodies[ahead]);
        }
        TBody held = std::move(bodies[start]);
        std::size_t at = start;
        for (std::size_t source = next(at); source != start; source = next(at)) {
            if (ahead != start) {
                ahead = next(ahead);
                Prefetch(bodies[ahead]);
            }
            bodies[at] = std::move(bodies[source]);
            from[at] = static_cast<std::int32_t>(at);
            at = source;
        }
        bodies[at] = std::move(held);
        from[at] = static_cast<std::int32_t>(at);
    }
}
}  // namespace

void ShuffleBodies(std::vector<TBody>& bodies, std::int32_t total, RandomSource& random,
                   std::vector<std::int32_t>* tablePositions) {
    if (total > 0 && static_cast<std::size_t>(total) > bodies.size())
        throw std::out_of_range("shuffle count beyond the question list");
    if (tablePositions) {
        tablePositions->resize(bodies.size());
        std::iota(tablePositions->begin(), tablePositions->end(), 0);
    }
    if (total <= 0) return;
    // The exchanges run on positions, four bytes each and close together,
    // instead of on the bodies spread over the whole bank; the bodies then
    // move once. Each position drawn is what Draw(total) gives: the next
    // number modulo total.
    std::vector<std::int32_t> from(static_cast<std::size_t>(total));
    std::iota(from.begin(), from.end(), 0);
    const Remainder modulo(static_cast<std::uint32_t>(total));
    for (std::int32_t pass = 0; pass < total; ++pass) {
        for (int exchange = 0; exchange < 10; ++exchange) {
            const std::uint32_t a = modulo.Of(random.Next());
            const std::uint32_t b = modulo.Of(random.Next());
            std::swap(from[a], from[b]);
        }
    }
    if (tablePositions) std::copy(from.begin(), from.end(), tablePositions->begin());
    Permute(bodies, from);
}
