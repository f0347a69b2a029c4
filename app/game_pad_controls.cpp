#include "app/game_pad_controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/screen_buttons.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/steering_wheel.h"

namespace app {
namespace {

// Sticks rest a little off centre; inside this they read as centred.
constexpr double kDeadZone = 0.15;

double dead_zoned(double v) {
    if (std::abs(v) < kDeadZone) return 0;
    return std::copysign((std::abs(v) - kDeadZone) / (1 - kDeadZone), v);
}

}  // namespace

void GamePadControls::frame_end(engine::World& world, double) {
    const engine::Input& input = world.input();
    if (input.button_down("Pad A")) tap_screen_button(world, "GamePlayPanel/StartBtn");
    if (input.button_down("Pad X")) tap_screen_button(world, "GamePlayPanel/GearBtn");
    if (input.button_down("Pad Y")) tap_screen_button(world, "GamePlayPanel/Camera");
    if (input.button_down("Pad Start")) tap_pause_or_resume(world);

    const Held now{std::clamp(input.axis("Pad RightTrigger"), 0.0, 1.0), std::clamp(input.axis("Pad LeftTrigger"), 0.0, 1.0),
                   std::clamp(dead_zoned(input.axis("Pad LeftX")), -1.0, 1.0), input.button("Pad B")};
    if (now == m_last) return;
    m_last = now;
    hold(world, now);
}

void GamePadControls::hold(engine::World& world, const Held& held) {
    // Hidden controls too: a panel shown later keeps what the pad is holding.
    std::vector<engine::PedalInput*> pedals;
    std::vector<engine::SteeringWheel*> wheels;
    world.for_each_object([&](engine::GameObject& o) {
        o.get_components(pedals);
        o.get_components(wheels);
    });
    for (engine::PedalInput* p : pedals) {
        switch (p->pedal) {
            case engine::PedalKind::Throttle: p->set_target(held.gas); break;
            case engine::PedalKind::Brake: p->set_target(held.brake); break;
            case engine::PedalKind::SteerLeft: p->set_target(std::max(0.0, -held.steer)); break;
            case engine::PedalKind::SteerRight: p->set_target(std::max(0.0, held.steer)); break;
            case engine::PedalKind::Handbrake: p->press(held.handbrake); break;
        }
    }
    for (engine::SteeringWheel* w : wheels) {
        if (held.steer == 0) {
            w->release();
        } else {
            w->set_angle(held.steer * w->maxAngle);
        }
    }
}

}  // namespace app
