// ForceMode: how Rigidbody::add_force and add_torque read their vector. Force and Acceleration act
// over the next fixed step; Impulse and VelocityChange change the velocity at its start.
// Acceleration and VelocityChange ignore the body's mass.
#pragma once

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
