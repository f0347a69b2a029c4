/*
 * Takes ownership by move; platform() dereferences the pointer, so it must not be null.
 */
#include "app/platform_system.h"

namespace app {

PlatformSystem::PlatformSystem(std::unique_ptr<engine::Platform> platform) : m_platform(std::move(platform)) {}

}  // namespace app
