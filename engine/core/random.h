// Random: the seeded random source. Draws are computed here from the raw generator, not by the
// standard distributions, so a seed gives the same run on every platform.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_engine(seed) {}

    void seed(std::uint64_t s) { m_engine.seed(s); }
    // An integer from lo up to but not including hi; lo when hi <= lo + 1.
    int range(int lo, int hi);
    // A number from lo to hi, both included.
    double range(double lo, double hi);
    // A number in [0, 1].
    double value();

private:
    std::mt19937_64 m_engine;
};

}  // namespace engine
