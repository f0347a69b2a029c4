// NavBackend: what turns collected geometry into a NavMesh. The real one is Recast/Detour
// (recast/); the headless stand-in (null/) walks agents in straight lines over the surface's box.
// A mesh can also be baked to bytes ahead of play and loaded from them, giving the same mesh.
#pragma once

#include <memory>
#include <string>
#include <vector>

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

    // What a bake depends on besides the geometry and settings (the backend, its library's data
    // version, its own build constants): part of the key a bake is filed under.
    virtual std::string bake_format(const NavBuildSettings& settings) const = 0;
    // The mesh build() would make, as bytes for load().
    virtual Status bake(const NavGeometry& geometry, const NavBuildSettings& settings,
                        std::vector<unsigned char>& out, NavBuildStats& stats) = 0;
    // The mesh from bake()'s bytes for the same settings; damaged bytes are an error, never a mesh.
    virtual Status load(const std::vector<unsigned char>& data, const NavBuildSettings& settings,
                        std::unique_ptr<NavMesh>& out, NavBuildStats& stats) = 0;
};

}  // namespace engine
