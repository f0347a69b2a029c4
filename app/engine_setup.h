// Setting up a world for the game: every room's component types, every engine system with its
// headless backend, the assets folder and scene list, and the headless platform as host.
// Leans on each engine room's install entry point; game rooms add their registrations here.
#pragma once

#include "engine/core/status.h"

#include <memory>

namespace engine {
class Platform;
class World;
}

namespace app {

// The assets folder is CONVOY_ASSETS from the environment when set, else the installed one beside
// the program (bin/../share/convoy), else the source tree's assets folder compiled in. An error
// names what could not be set up.
engine::Status install_engine(engine::World& world);

// Makes platform the world's host in place of the one it had (installed by install_engine).
void use_platform(engine::World& world, std::unique_ptr<engine::Platform> platform);

}  // namespace app
