// The one way into the Bullet backend from outside bullet/: no Bullet type in sight.
#pragma once

#include <memory>

namespace engine {

class PhysicsBackend;

std::unique_ptr<PhysicsBackend> make_bullet_backend();

}  // namespace engine
