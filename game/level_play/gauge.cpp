#include "game/level_play/gauge.h"

#include <cmath>

namespace {

// Sums of steps such as 0.02 drift by a few ulps; within this of an end the gauge is at the end.
// The same margin as the images that show it, so both always read alike.
constexpr double kSnap = 1e-9;

}  // namespace

void Gauge::set(double value) {
    if (std::isnan(value)) return;  // keep the last good value rather than poison every later sum
    if (value <= kSnap) {
        m_value = 0.0;
    } else if (value >= 1.0 - kSnap) {
        m_value = 1.0;
    } else {
        m_value = value;
    }
}
