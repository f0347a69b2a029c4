#include "engine/vehicle/keyboard_pedals.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_settings.h"

namespace engine {
namespace {

// Full lock in about 0.6 s from the keys, for the wheel and for the tilt alike.
constexpr double kLockPerSecond = 1.0 / 0.6;

struct KeyPair {
    std::string_view first;
    std::string_view second;
};

constexpr KeyPair kKeys[] = {
    {"Up", "W"},      // Throttle
    {"Down", "S"},    // Brake
    {"Left", "A"},    // SteerLeft
    {"Right", "D"},   // SteerRight
    {"Space", ""},    // Handbrake
};
static_assert(std::size(kKeys) == kPedalKinds, "one key pair per pedal kind");

// Every pedal of that kind, enabled or not: a pedal enabled later while its key is still held
// then gives its value at once, as a held finger would.
void press_all(World& world, PedalKind kind, bool down) {
    world.for_each_object([&](GameObject& o) {
        std::vector<PedalInput*> pedals;
        o.get_components(pedals);
        for (PedalInput* p : pedals) {
            if (p->pedal == kind) p->press(down);
        }
    });
}

bool kind_held(World& world, PedalKind kind) {
    const KeyPair& keys = kKeys[static_cast<int>(kind)];
    Input& input = world.input();
    return input.key(keys.first) || (!keys.second.empty() && input.key(keys.second));
}

}  // namespace

void KeyboardPedals::sync(World& world) {
    for (int k = 0; k < kPedalKinds; ++k) {
        const auto kind = static_cast<PedalKind>(k);
        const bool held = kind_held(world, kind);
        if (held == m_held[k]) continue;
        m_held[k] = held;
        press_all(world, kind, held);
    }
}

void KeyboardPedals::steer_other_ways(World& world, double dt) {
    const VehicleSettings* settings = vehicle_settings(world);
    const int direction = (kind_held(world, PedalKind::SteerRight) ? 1 : 0) - (kind_held(world, PedalKind::SteerLeft) ? 1 : 0);
    const bool wheel = settings && settings->useSteeringWheelForSteering;
    const bool tilted = settings && !wheel && settings->useAccelerometerForSteering;
    turn_wheels(world, wheel ? direction : 0, dt);
    tilt(world, tilted ? direction : 0, dt);
}

void KeyboardPedals::turn_wheels(World& world, int direction, double dt) {
    if (direction == 0 && !m_turning) return;
    m_turning = direction != 0;
    for (SteeringWheel* w : world.find_objects_of_type<SteeringWheel>()) {
        if (!m_turning) {
            w->release();
            continue;
        }
        w->set_angle(w->angle() + direction * kLockPerSecond * w->maxAngle * dt);
    }
}

// A device's accelerometer writes the same axis; the keys take it only while they are held.
void KeyboardPedals::tilt(World& world, int direction, double dt) {
    if (direction == 0 && !m_tilting) return;
    m_tilting = direction != 0;
    m_tilt = m_tilting ? std::clamp(m_tilt + direction * kLockPerSecond * dt, -1.0, 1.0) : 0.0;
    world.input().set_axis("Tilt", m_tilt);
}

void KeyboardPedals::fixed_step(World& world, double /*dt*/) { sync(world); }

void KeyboardPedals::frame_end(World& world, double unscaled_dt) {
    sync(world);
    steer_other_ways(world, unscaled_dt);
}

void KeyboardPedals::scene_switched(World& /*world*/, Scene& /*scene*/) {
    m_held.fill(false);
    m_turning = m_tilting = false;
    m_tilt = 0;
}

}  // namespace engine
