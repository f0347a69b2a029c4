// The headless stand-in navigation backend: no mesh, agents walk straight to their targets.
#pragma once

#include <memory>

namespace engine {

class NavBackend;

std::unique_ptr<NavBackend> make_null_nav_backend();

}  // namespace engine
