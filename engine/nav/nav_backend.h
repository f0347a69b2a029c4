// NavBackend: what turns collected geometry into a NavMesh. The real one is Recast/Detour
// (recast/); the headless stand-in (null/) walks agents in straight lines over the surface's box.
#pragma once

#include <memory>

#include "engine/core/status.h"
#include "engine/nav/nav_backend_types.h"

namespace engine {

class NavMesh;

class NavBackend {
public:
    virtual ~NavBackend() = default;

    // A mesh over settings' box from geometry; on an error out is left empty.
    virtual Status build(const NavGeometry& geometry, const NavBuildSettings& settings, std::unique_ptr<NavMesh>& out,
                         NavBuildStats& stats) = 0;
};

}  // namespace engine
