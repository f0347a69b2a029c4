// NullNavBackend: "builds" a NullNavMesh over the surface's box without looking at the geometry.
#pragma once

#include "engine/nav/nav_backend.h"

namespace engine {

class NullNavBackend final : public NavBackend {
public:
    Status build(const NavGeometry& geometry, const NavBuildSettings& settings, std::unique_ptr<NavMesh>& out,
                 NavBuildStats& stats) override;
};

}  // namespace engine
