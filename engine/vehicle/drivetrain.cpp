/*
 * Computes engine speed, torque share, gear choice and speed-cap fade from plain numbers, with a
 * guard ahead of each division by an input.
 */
#include "engine/vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::drivetrain {

double torque_share(double rpm, double idle_rpm, double max_rpm) {
    if (max_rpm <= idle_rpm || rpm > max_rpm) return 0;
    const double band = std::clamp((rpm - idle_rpm) / (max_rpm - idle_rpm), 0.0, 1.0);
    // Halfway up the band, for example 1600 rpm between 600 and 2600, the sine is 1 and so is the
    // share.
    return 0.8 + 0.2 * std::sin(std::numbers::pi * band);
}

double engine_rpm(double road_speed, double overall_ratio, double wheel_radius, double idle_rpm) {
    if (wheel_radius <= 0) return idle_rpm;
    const double wheel_rpm = std::abs(road_speed) / (2 * std::numbers::pi * wheel_radius) * 60;
    return std::max(idle_rpm, wheel_rpm * std::abs(overall_ratio));
}

int next_auto_gear(int gear, double rpm, bool pulling, const std::vector<float>& ratios, double up_rpm,
                   double down_rpm) {
    const int top = static_cast<int>(ratios.size()) - 1;
    // Reverse, or an empty ratio table, leaves the gear as it is.
    if (gear < 0 || top < 0) return gear;
    if (pulling && rpm > up_rpm && gear < top) return gear + 1;
    if (rpm < down_rpm && gear > 0) return gear - 1;
    return gear;
}

double limiter_share(double speed_kmh, double limit_kmh, double fade_kmh) {
    if (limit_kmh <= 0) return 0;
    if (fade_kmh <= 0) return speed_kmh < limit_kmh ? 1 : 0;
    // With a limit of 90 and a fade of 10, 85 km/h leaves 0.5.
    return std::clamp((limit_kmh - speed_kmh) / fade_kmh, 0.0, 1.0);
}

}  // namespace engine::drivetrain
