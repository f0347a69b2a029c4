// Drivetrain: the engine and gearbox arithmetic of a VehicleController, kept apart from the
// component so the shifting and torque rules read on their own. Plain functions, no state.
#pragma once

#include <vector>

namespace engine::drivetrain {

// Share of peak torque a diesel gives at an engine speed: 0.8 at idle, 1 mid-range, 0.8 at the
// limit, nothing past it (the governor).
double torque_share(double rpm, double idle_rpm, double max_rpm);

// Engine speed for a road speed (m/s, either sign) through an overall ratio (gear x final) on
// wheels of this radius; never below idle.
double engine_rpm(double road_speed, double overall_ratio, double wheel_radius, double idle_rpm);

// The forward gear the semi-automatic box picks next from the current one: one up past up_rpm
// while pulling, one down under down_rpm, else the same.
int next_auto_gear(int gear, double rpm, bool pulling, const std::vector<float>& ratios, double up_rpm,
                   double down_rpm);

// Drive share left under a speed cap: 1 well below it, fading to 0 over the last `fade` km/h.
double limiter_share(double speed_kmh, double limit_kmh, double fade_kmh);

}  // namespace engine::drivetrain
