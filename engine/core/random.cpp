/*
 * Turns raw 64-bit draws from one generator into integers and doubles; an integer may use several
 * draws, a double exactly one.
 */
#include "engine/core/random.h"

namespace engine {

int Random::range(int lo, int hi) {
    if (static_cast<long long>(hi) <= static_cast<long long>(lo) + 1) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<long long>(hi) - lo);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = m_engine();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<long long>(r % span));
}

// The top 53 bits fit a double exactly, and dividing by 2^53 - 1 makes 1 reachable.
double Random::value() { return static_cast<double>(m_engine() >> 11) / static_cast<double>((1ULL << 53) - 1); }

double Random::range(double lo, double hi) { return lo + (hi - lo) * value(); }

}  // namespace engine
