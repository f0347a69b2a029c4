#include "engine/vehicle/keyboard_pedals.h"

#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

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
    for (int k = 0; k < kKinds; ++k) {
        const auto kind = static_cast<PedalKind>(k);
        const bool held = kind_held(world, kind);
        if (held == m_held[k]) continue;
        m_held[k] = held;
        press_all(world, kind, held);
    }
}

void KeyboardPedals::fixed_step(World& world, double /*dt*/) { sync(world); }

void KeyboardPedals::frame_end(World& world, double /*unscaled_dt*/) { sync(world); }

void KeyboardPedals::scene_switched(World& /*world*/, Scene& /*scene*/) { m_held.fill(false); }

}  // namespace engine
