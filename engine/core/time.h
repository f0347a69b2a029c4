// Time: the clock the caller supplies. Frame time, time scale, game time (scaled) and fixed steps
// of game time, all in doubles so a 1 s timer fires once per second of game time at any frame rate.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

class Time {
public:
    // Game-time seconds of a fixed step.
    static constexpr double kFixedStep = 0.02;

    double delta_time() const { return m_in_fixed_step ? kFixedStep : m_delta; }
    double unscaled_delta_time() const { return m_unscaled_delta; }
    double fixed_delta_time() const { return kFixedStep; }
    double time() const { return m_time; }
    double unscaled_time() const { return m_unscaled_time; }
    double fixed_time() const { return static_cast<double>(m_fixed_steps) * kFixedStep; }
    std::uint64_t fixed_step_count() const { return m_fixed_steps; }
    std::uint64_t frame_count() const { return m_frame; }
    // How far game time has gone into the next fixed step, 0..1: where to draw between two steps.
    double step_fraction() const;

    double time_scale() const { return m_scale; }
    void set_time_scale(double scale) { m_scale = scale < 0 ? 0 : scale; }

    // Frame length cap: a long stall is played as this much time, not as a burst of steps.
    static constexpr double kMaxFrame = 0.25;
    static constexpr int kMaxStepsPerFrame = 16;
    // The cap can be raised this far: a longer frame would be a burst of steps without end.
    static constexpr double kLongestFrame = 1.0;
    double max_frame() const { return m_max_frame; }
    // Headless runs with long fixed frames raise the cap so every frame is played whole.
    void set_max_frame(double seconds) { m_max_frame = seconds > 0 ? std::min(seconds, kLongestFrame) : kMaxFrame; }

private:
    friend class World;

    // Starts a frame of dt unscaled seconds; returns how many fixed steps it holds.
    int begin_frame(double unscaled_dt);
    void begin_fixed_step() { m_in_fixed_step = true; }
    void end_fixed_step() {
        m_in_fixed_step = false;
        ++m_fixed_steps;
    }

    double m_delta = 0;
    double m_unscaled_delta = 0;
    double m_time = 0;
    double m_unscaled_time = 0;
    double m_scale = 1;
    double m_step_accumulator = 0;
    std::uint64_t m_fixed_steps = 0;
    std::uint64_t m_frame = 0;
    bool m_in_fixed_step = false;
    double m_max_frame = kMaxFrame;
};

}  // namespace engine
