// The stand-in physics backend for worlds that need no simulation (see NullPhysicsBackend).
#pragma once

#include <memory>

namespace engine {

class PhysicsBackend;

std::unique_ptr<PhysicsBackend> make_null_physics_backend();

}  // namespace engine
