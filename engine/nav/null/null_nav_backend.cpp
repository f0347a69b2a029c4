/*
 * Makes a mesh out of the settings' box alone, so loading is just building again: load insists on
 * an empty bake, then runs build with empty geometry.
 */
#include "engine/nav/null/null_nav_backend.h"

#include "engine/nav/null/null_factory.h"
#include "engine/nav/null/null_nav_mesh.h"

namespace engine {

Status NullNavBackend::build(const NavGeometry& /*geometry*/, const NavBuildSettings& settings,
                             std::unique_ptr<NavMesh>& out, NavBuildStats& stats) {
    // Cleared first, so refused settings leave the caller with no mesh rather than an earlier one.
    out.reset();
    Status checked = check_build_settings(settings);
    if (!checked) return checked;
    out = std::make_unique<NullNavMesh>(settings.min, settings.max);
    stats.polygons = 0;
    stats.tiles = 0;
    return Status::ok();
}

// The settings do not enter the text, because the bake is empty whatever they are.
std::string NullNavBackend::bake_format(const NavBuildSettings& /*settings*/) const { return "null 1"; }

Status NullNavBackend::bake(const NavGeometry& /*geometry*/, const NavBuildSettings& settings,
                            std::vector<unsigned char>& out, NavBuildStats& stats) {
    out.clear();
    stats.polygons = 0;
    stats.tiles = 0;
    // Success with no bytes is the normal result here, and load accepts nothing else.
    return check_build_settings(settings);
}

Status NullNavBackend::load(const std::vector<unsigned char>& data, const NavBuildSettings& settings,
                            std::unique_ptr<NavMesh>& out, NavBuildStats& stats) {
    out.reset();
    if (!data.empty()) return Status::error("a baked stand-in mesh holds no bytes");
    return build(NavGeometry{}, settings, out, stats);
}

std::unique_ptr<NavBackend> make_null_nav_backend() { return std::make_unique<NullNavBackend>(); }

}  // namespace engine
