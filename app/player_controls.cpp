/*
 * Spreads one set of driving inputs over whichever controls the world has, so the caller need not
 * know which steering method is in use. Pedals, wheels and the tilt axis all receive it in the
 * same call.
 */
#include "app/player_controls.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/steering_wheel.h"

namespace app {

void PlayerControls::hold(engine::World& world, const engine::VehicleInputs& in) {
    // Inactive controls too: a panel shown later keeps what the player is holding.
    std::vector<engine::PedalInput*> pedals;
    std::vector<engine::SteeringWheel*> wheels;
    world.for_each_object([&](engine::GameObject& o) {
        o.get_components(pedals);
        o.get_components(wheels);
    });
    for (engine::PedalInput* p : pedals) {
        switch (p->pedal) {
            case engine::PedalKind::Throttle: p->set_target(in.throttle); break;
            case engine::PedalKind::Brake: p->set_target(in.brake); break;
            // Signed steering is split over two buttons: -0.4 gives 0.4 on the left and 0 on the
            // right.
            case engine::PedalKind::SteerLeft: p->set_target(std::max(0.0, -in.steer)); break;
            case engine::PedalKind::SteerRight: p->set_target(std::max(0.0, in.steer)); break;
            case engine::PedalKind::Handbrake: p->set_target(in.handbrake); break;
        }
    }
    for (engine::SteeringWheel* w : wheels) {
        // Zero lets go of the wheel instead of holding it at angle 0.
        if (in.steer == 0) {
            w->release();
        } else {
            // With a maxAngle of 200, a steer of 0.5 turns it to 100.
            w->set_angle(in.steer * w->maxAngle);
        }
    }
    world.input().set_axis("Tilt", in.steer);
}

}  // namespace app
