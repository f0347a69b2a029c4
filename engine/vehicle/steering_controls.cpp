/*
 * Shows the on-screen steering controls that match the chosen steering method and hides the
 * others. At each frame's end the settings are compared with those last applied, and the objects
 * are walked only when they differ or m_dirty is set.
 */
#include "engine/vehicle/steering_controls.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_settings.h"

namespace engine {
namespace {

bool is_steering_arrow(const GameObject& o) {
    const auto* pedal = o.get_component<PedalInput>();
    return pedal && (pedal->pedal == PedalKind::SteerLeft || pedal->pedal == PedalKind::SteerRight);
}

void show(GameObject& o, bool on) {
    if (o.active_self() != on) o.set_active(on);
}

}  // namespace

void SteeringControls::apply(World& world) {
    const VehicleSettings* settings = vehicle_settings(world);
    const bool wheel = settings && settings->useSteeringWheelForSteering;
    // The wheel wins when both settings are on.
    const bool tilt = settings && settings->useAccelerometerForSteering && !wheel;
    world.for_each_object([&](GameObject& o) {
        const bool has_wheel = o.get_component<SteeringWheel>() != nullptr;
        const bool arrow = is_steering_arrow(o);
        if (!has_wheel && !arrow) return;
        // Only the on-screen controls: a wheel or pedal on a vehicle rig is not the interface's.
        if (!o.get_component_in_parent<Canvas>()) return;
        // The wheel method shows only wheels, tilt shows neither, and otherwise, or without
        // settings, only the arrows show. An object with both components follows the wheel rule.
        show(o, has_wheel ? wheel : !wheel && !tilt);
    });
}

void SteeringControls::frame_end(World& world, double) {
    const VehicleSettings* settings = vehicle_settings(world);
    const bool wheel = settings && settings->useSteeringWheelForSteering;
    const bool tilt = settings && settings->useAccelerometerForSteering;
    if (!m_dirty && wheel == m_wheel && tilt == m_tilt) return;
    m_dirty = false;
    m_wheel = wheel;
    m_tilt = tilt;
    apply(world);
}

// Makes the next frame_end apply the method to the new scene's objects even if the settings are
// unchanged.
void SteeringControls::scene_switched(World&, Scene&) { m_dirty = true; }

}  // namespace engine
