// NullNavBackend: "builds" a NullNavMesh over the surface's box without looking at the geometry;
// its bake holds nothing, as the box comes from the settings.
#pragma once

#include "engine/nav/nav_backend.h"

namespace engine {

class NullNavBackend final : public NavBackend {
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
