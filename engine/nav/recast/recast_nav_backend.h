// RecastNavBackend: builds a tiled Detour mesh from collected geometry with Recast, one tile at a
// time over a square grid (tiles with nothing walkable are left out), then opens a crowd on it.
#pragma once

#include "engine/nav/nav_backend.h"

namespace engine {

class RecastNavBackend final : public NavBackend {
public:
    Status build(const NavGeometry& geometry, const NavBuildSettings& settings, std::unique_ptr<NavMesh>& out,
                 NavBuildStats& stats) override;
};

}  // namespace engine
