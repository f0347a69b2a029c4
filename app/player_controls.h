// PlayerControls: the runner's hands on the on-screen driving controls. It holds the pedals, the
// steering buttons, the steering wheel and the tilt at given values until they are changed, as a
// player's fingers would; a pedal the game has disabled stays dead.
#pragma once

namespace engine {
class World;
}

namespace app {

struct DriveInput {
    double throttle = 0;  // 0..1
    double brake = 0;     // 0..1
    double steer = 0;     // -1 (left) .. 1 (right)
    double handbrake = 0; // 0..1
    bool operator==(const DriveInput&) const = default;
};

class PlayerControls {
public:
    static void hold(engine::World& world, const DriveInput& input);
};

}  // namespace app
