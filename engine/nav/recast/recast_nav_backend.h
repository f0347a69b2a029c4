// RecastNavBackend: builds a tiled Detour mesh from collected geometry with Recast, one tile at a
// time over a square grid (tiles with nothing walkable are left out), then opens a crowd on it.
// A bake is the packed Detour tiles in grid order; loading adds them in that order, so the mesh,
// its polygon references and so every agent's walk are those of a build.
#pragma once

#include "engine/nav/nav_backend.h"

namespace engine {

class RecastNavBackend final : public NavBackend {
public:
    Status build(const NavGeometry& geometry, const NavBuildSettings& settings, std::unique_ptr<NavMesh>& out,
                 NavBuildStats& stats) override;
    std::string bake_format(const NavBuildSettings& settings) const override;
    Status bake(const NavGeometry& geometry, const NavBuildSettings& settings, std::vector<unsigned char>& out,
                NavBuildStats& stats) override;
    Status load(const std::vector<unsigned char>& data, const NavBuildSettings& settings,
                std::unique_ptr<NavMesh>& out, NavBuildStats& stats) override;
};

}  // namespace engine
