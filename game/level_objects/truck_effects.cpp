/*
 * Reads the vehicle's last inputs and engine speed each frame and turns them into lamp colours,
 * smoke settings and dust switches. start has to run first, because it stores the scene's own tail
 * colours, smoke size and smoke colour. The frame steps compute from those stored values, not from
 * what they wrote last, so the changes do not build up. Without a VehicleController on the object
 * nothing is updated.
 */
#include "game/level_objects/truck_effects.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/vehicle/vehicle_controller.h"

namespace {

// Below this a pedal is resting, as the vehicle package reads it.
constexpr double kPedalRest = 0.05;
// A throttle pressed this much within a frame blows a puff at once.
constexpr double kThrottleKick = 0.3;

}  // namespace

void TruckEffects::reflect(engine::TypeBuilder<TruckEffects>& t) {
    t.field("brakeLights", &TruckEffects::brakeLights);
    t.field("brakeColor", &TruckEffects::brakeColor);
    t.field("tailGlow", &TruckEffects::tailGlow);
    t.field("brakeGlow", &TruckEffects::brakeGlow);
    t.field("exhaust", &TruckEffects::exhaust);
    t.field("idleSmoke", &TruckEffects::idleSmoke);
    t.field("revSmoke", &TruckEffects::revSmoke);
    t.field("dust", &TruckEffects::dust);
    t.field("dustWheels", &TruckEffects::dustWheels);
    t.field("dusty", &TruckEffects::dusty);
}

void TruckEffects::start() {
    m_tail_colors.clear();
    // An empty lamp slot still stores a colour, which keeps both lists matched by index.
    for (const auto& lamp : brakeLights) m_tail_colors.push_back(lamp ? lamp->material().color : engine::Color{});
    if (exhaust) {
        m_exhaust_size = exhaust->startSize;
        m_exhaust_color = exhaust->color;
    }
}

double TruckEffects::rev_share(const engine::VehicleController& v) {
    // An empty or reversed rev range returns 0 here and so never reaches the division. With a
    // range of 800 to 2800, 1800 rpm gives 0.5.
    if (!v.engine_running() || v.maxEngineRpm <= v.minEngineRpm) return 0;
    return std::clamp((v.engine_rpm() - v.minEngineRpm) / (v.maxEngineRpm - v.minEngineRpm), 0.0, 1.0);
}

void TruckEffects::update() {
    const auto* vehicle = game_object().get_component<engine::VehicleController>();
    if (!vehicle) return;
    const engine::VehicleInputs& in = vehicle->last_inputs();
    show_brakes(in.brake > kPedalRest || in.handbrake > kPedalRest);
    puff(*vehicle);
    raise_dust();
}

void TruckEffects::show_brakes(bool braking) {
    // The second bound skips lamps added after start, which have no stored colour to go back to.
    for (std::size_t i = 0; i < brakeLights.size() && i < m_tail_colors.size(); ++i) {
        engine::MeshRenderer* lamp = brakeLights[i].get();
        if (!lamp) continue;
        lamp->material().color = braking ? brakeColor : m_tail_colors[i];
        lamp->material().emission = braking ? brakeGlow : tailGlow;
    }
}

// Idle gives a thin trickle; revs give more, bigger and darker puffs, and a stab of the
// throttle a burst at once.
void TruckEffects::puff(const engine::VehicleController& vehicle) {
    engine::ParticleEmitter* smoke = exhaust.get();
    if (!smoke) return;
    const double throttle = vehicle.last_inputs().throttle;
    const double revs = rev_share(vehicle);
    smoke->emitting = vehicle.engine_running();
    // With the default rates, half revs give 2 + 12 * 0.5 = 8 puffs per second.
    smoke->rateOverTime = static_cast<float>(idleSmoke + (revSmoke - idleSmoke) * revs);
    smoke->startSize = static_cast<float>(m_exhaust_size * (1 + 0.8 * revs));
    // Full throttle halves the three colour channels and raises alpha by 60 percent, capped at 1:
    // 0.5 becomes 0.8.
    const double dark = 1 - 0.5 * throttle;
    smoke->color = {m_exhaust_color.r * dark, m_exhaust_color.g * dark, m_exhaust_color.b * dark,
                    std::min(1.0, m_exhaust_color.a * (1 + 0.6 * throttle))};
    // Compares with the previous frame: 0.2 to 0.6 bursts, while a slow press to the floor does
    // not.
    if (smoke->emitting && throttle - m_last_throttle > kThrottleKick) smoke->emit(3);
    m_last_throttle = throttle;
}

void TruckEffects::raise_dust() {
    for (std::size_t i = 0; i < dust.size(); ++i) {
        engine::ParticleEmitter* cloud = dust[i].get();
        if (!cloud) continue;
        // An emitter with no wheel at its index stays off.
        const engine::WheelCollider* wheel = i < dustWheels.size() ? dustWheels[i].get() : nullptr;
        cloud->emitting = dusty && wheel && wheel->is_grounded();
    }
}
