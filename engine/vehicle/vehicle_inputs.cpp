/*
 * Collects one set of driver inputs from the pedal totals and a single steering source. The pedals
 * are read once, and the same totals serve throttle, brakes and the arrow steering. steer_from
 * tries the wheel, then tilt, then the arrows, and the first one that applies decides alone;
 * sources are never mixed.
 */
#include "engine/vehicle/vehicle_inputs.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/vehicle/pedal_board.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_settings.h"

namespace engine {
namespace {

struct PedalTotals {
    PedalBoard::Totals by_kind{};
    double operator[](PedalKind k) const { return by_kind[static_cast<std::size_t>(k)]; }
};

// A world without a PedalBoard reads as all pedals released.
PedalTotals read_pedals(const World& world) {
    const PedalBoard* board = PedalBoard::of(world);
    return board ? PedalTotals{board->totals()} : PedalTotals{};
}

// The first live wheel answers. An empty result means no wheel is live, which differs from 0, a
// live wheel at centre.
std::optional<double> wheel_steer(const World& world) {
    for (const SteeringWheel* w : world.find_objects_of_type<SteeringWheel>()) {
        if (w->is_active_and_enabled()) return w->steer();
    }
    return std::nullopt;
}

double scaled(const VehicleSettings& settings, double steer) {
    // A gain of 2 turns 0.7 into 1.4, held at 1: full lock comes sooner but never grows.
    return std::clamp(steer * settings.steeringSensitivity, -1.0, 1.0);
}

double steer_from(World& world, const PedalTotals& pedals) {
    const VehicleSettings* settings = vehicle_settings(world);
    if (settings && settings->useSteeringWheelForSteering) {
        if (std::optional<double> s = wheel_steer(world)) return scaled(*settings, *s);
    }
    if (settings && settings->useAccelerometerForSteering) {
        return scaled(*settings, std::clamp(world.input().axis("Tilt"), -1.0, 1.0));
    }
    // Both arrows pressed equally cancel out to straight ahead.
    return pedals[PedalKind::SteerRight] - pedals[PedalKind::SteerLeft];
}

}  // namespace

VehicleInputs gather_vehicle_inputs(World& world) {
    const PedalTotals pedals = read_pedals(world);
    VehicleInputs in;
    in.throttle = pedals[PedalKind::Throttle];
    in.brake = pedals[PedalKind::Brake];
    in.handbrake = pedals[PedalKind::Handbrake];
    in.steer = steer_from(world, pedals);
    return in;
}

}  // namespace engine
