#include "engine/core/time.h"

#include <algorithm>

namespace engine {

double Time::step_fraction() const { return std::clamp(m_step_accumulator / kFixedStep, 0.0, 1.0); }

int Time::begin_frame(double unscaled_dt) {
    unscaled_dt = std::clamp(unscaled_dt, 0.0, m_max_frame);
    ++m_frame;
    m_unscaled_delta = unscaled_dt;
    m_unscaled_time += unscaled_dt;
    m_delta = unscaled_dt * m_scale;
    m_time += m_delta;
    m_step_accumulator += m_delta;
    // A step is due once its whole 0.02 s has passed, within rounding of the summed doubles.
    const int cap = std::max(kMaxStepsPerFrame, static_cast<int>(m_max_frame / kFixedStep) + 1);
    int steps = 0;
    while (m_step_accumulator + 1e-9 >= kFixedStep && steps < cap) {
        m_step_accumulator -= kFixedStep;
        ++steps;
    }
    if (steps == cap) m_step_accumulator = std::min(m_step_accumulator, kFixedStep);
    return steps;
}

}  // namespace engine
