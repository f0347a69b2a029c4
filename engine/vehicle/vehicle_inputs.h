// VehicleInputs: what the driver asks of the vehicle this step, gathered from the on-screen
// controls only (pedals, wheel, tilt axis), so a control the game has disabled stays dead
// whatever device the player uses; the runner and the game pad hold the controls at these values
// too. Leans on engine/core and the package's input components.
#pragma once

namespace engine {

class World;

struct VehicleInputs {
    double throttle = 0;   // 0..1
    double brake = 0;      // 0..1
    double steer = 0;      // -1..1, positive to the right
    double handbrake = 0;  // 0..1
    bool operator==(const VehicleInputs&) const = default;
};

// Throttle, brake and handbrake: the largest of each kind among live PedalInputs (the PedalBoard). Steer: the
// SteeringWheel when VehicleSettings asks for it (and one is live), else the "Tilt" axis when
// asked for (both times VehicleSettings' steering sensitivity), else SteerRight minus SteerLeft pedals.
// Takes a mutable world only because World has no const access to its Input.
VehicleInputs gather_vehicle_inputs(World& world);

}  // namespace engine
