// PlayerControls: the runner's hands on the on-screen driving controls. It holds the pedals, the
// steering buttons, the steering wheel and the tilt at given values until they are changed, as a
// player's fingers would; a pedal the game has disabled stays dead.
#pragma once

#include "engine/vehicle/vehicle_inputs.h"

namespace engine {
class World;
}

namespace app {

class PlayerControls {
public:
    static void hold(engine::World& world, const engine::VehicleInputs& input);
};

}  // namespace app
