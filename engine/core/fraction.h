// Fractions held within 0 to 1, as gauges and image fills are: sums of steps such as 0.02 drift
// by a few ulps, so a value within a hair of an end is at the end, and repeated additions land
// exactly on 1. Header-only; leans on nothing.
#pragma once

#include <cmath>

namespace engine {

inline constexpr double kFractionSnap = 1e-9;

// value held within 0..1; a NaN keeps previous rather than poison every later sum.
inline double held_fraction(double previous, double value) {
    if (std::isnan(value)) return previous;
    if (value <= kFractionSnap) return 0.0;
    if (value >= 1.0 - kFractionSnap) return 1.0;
    return value;
}

}  // namespace engine
