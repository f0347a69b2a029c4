// The Recast/Detour navigation backend, named without its library's headers.
#pragma once

#include <memory>

namespace engine {

class NavBackend;

std::unique_ptr<NavBackend> make_recast_nav_backend();

}  // namespace engine
