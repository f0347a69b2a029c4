/*
 * Turns the static colliders under an object into a navigation mesh, by loading a matching bake or
 * by running the backend's build. Both routes start from the same settings and collected geometry,
 * whose hash decides whether a bake fits. build_mesh does the work and swaps the result in, while
 * build wraps it with the log lines. Enabling only signs the surface in with NavSystem; the mesh
 * comes with start, or sooner through ensure_built when an agent asks.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <chrono>
#include <cmath>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/nav/nav_backend.h"
#include "engine/nav/nav_geometry_collector.h"
#include "engine/nav/nav_hash.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"

namespace engine {

void NavMeshSurface::reflect(TypeBuilder<NavMeshSurface>& t) {
    t.field("size", &NavMeshSurface::size);
    t.field("cellSize", &NavMeshSurface::cellSize);
    t.field("cellHeight", &NavMeshSurface::cellHeight);
    t.field("agentRadius", &NavMeshSurface::agentRadius);
    t.field("agentHeight", &NavMeshSurface::agentHeight);
    t.field("agentMaxClimb", &NavMeshSurface::agentMaxClimb);
    t.field("agentMaxSlope", &NavMeshSurface::agentMaxSlope);
    t.read_only("polygonCount", &NavMeshSurface::m_polygons);
    t.read_only("buildMs", &NavMeshSurface::m_build_ms);
}

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() = default;

// The box follows the object's position but not its rotation or scale. With the default size, an
// object at the origin gets x and z from -50 to 50 and y from -10 to 10.
Vec3 NavMeshSurface::box_min() const { return transform().position() - size / 2; }

Vec3 NavMeshSurface::box_max() const { return transform().position() + size / 2; }

bool NavMeshSurface::contains(const Vec3& p) const {
    const Vec3 lo = box_min();
    const Vec3 hi = box_max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void NavMeshSurface::on_enable() {
    if (auto* nav = world().system<NavSystem>()) nav->add_surface(*this);
}

void NavMeshSurface::on_disable() {
    if (auto* nav = world().system<NavSystem>()) nav->remove_surface(*this);
}

void NavMeshSurface::start() { ensure_built(); }

bool NavMeshSurface::ensure_built() {
    // A failed build is not repeated here, or each agent looking for a surface would run and log
    // it again every frame. Calling build directly does try again.
    if (!m_tried) (void)build();
    return built();
}

Status NavMeshSurface::check_settings() const { return check_build_settings(settings()); }

NavBuildSettings NavMeshSurface::settings() const {
    NavBuildSettings s;
    s.min = box_min();
    s.max = box_max();
    s.cell_size = cellSize;
    s.cell_height = cellHeight;
    s.agent_radius = agentRadius;
    s.agent_height = agentHeight;
    s.agent_max_climb = agentMaxClimb;
    s.agent_max_slope = agentMaxSlope;
    return s;
}

Status NavMeshSurface::build() {
    m_tried = true;
    Status s = build_mesh();
    const std::string where = game_object().path();
    if (!s) {
        world().log().write("nav: cannot build the navigation mesh of " + where + ": " + s.message());
        return Status::error(where + ": " + s.message());
    }
    std::ostringstream line;
    line << "nav: " << (m_stats.baked ? "loaded the baked" : "built the") << " navigation mesh of " << where << ": "
         << m_stats.polygons << " polygons in " << m_stats.tiles << " tiles";
    // m_bake_file may still name the file of an earlier load, so it counts only while
    // m_stats.baked is set.
    if (m_stats.baked) line << ", from " << m_bake_file;
    world().log().write(line.str());
    return s;
}

NavGeometry NavMeshSurface::collect_geometry() const {
    NavGeometryCollector collector(box_min(), box_max());
    collector.collect(game_object());
    return collector.geometry();
}

// Needs no built mesh and leaves the surface unchanged. Settings, geometry and format must go into
// the key just as they do in load_baked, or the bake would never be found at run time.
Status NavMeshSurface::bake(NavBakedMesh& out, NavBuildStats& stats) const {
    auto* nav = world().system<NavSystem>();
    if (!nav) return Status::error("navigation is not installed in this world");
    Status s = check_settings();
    if (!s) return s;
    const NavBuildSettings config = settings();
    const NavGeometry geometry = collect_geometry();
    out.path = game_object().path();
    out.key = nav_bake_key(geometry, config, nav->backend().bake_format(config));
    stats.triangles = geometry.triangle_count();
    return nav->backend().bake(geometry, config, out.data, stats);
}

bool NavMeshSurface::load_baked(NavSystem& nav, const NavGeometry& geometry, const NavBuildSettings& config,
                                std::unique_ptr<NavMesh>& out, NavBuildStats& stats) {
    // Without bake folders there is nothing to match, which saves hashing the whole geometry.
    if (nav.bakes().folders().empty()) return false;
    // Baked from exactly this geometry and these settings, the mesh is the one a build would make.
    const std::uint64_t key = nav_bake_key(geometry, config, nav.backend().bake_format(config));
    const std::string where = game_object().path();
    NavBakeLibrary::Lookup found = nav.bakes().find(where, key, world().log());
    // A surface that was never baked is an ordinary case and is not logged; stale and unreadable
    // bakes are.
    if (found.outcome == NavBakeLibrary::Outcome::Missing) return false;
    if (found.outcome != NavBakeLibrary::Outcome::Found) {
        world().log().write("nav: building the navigation mesh of " + where + " at run time: " + found.message);
        return false;
    }
    // The bytes matched their stored hash, yet the backend can still refuse them; the caller then
    // builds instead.
    const Status s = nav.backend().load(found.data, config, out, stats);
    if (!s) {
        world().log().write("nav: building the navigation mesh of " + where + " at run time: its bake in " +
                            found.file.string() + " is unusable: " + s.message());
        return false;
    }
    stats.baked = true;
    m_bake_file = found.file.string();
    return true;
}

Status NavMeshSurface::build_mesh() {
    auto* nav = world().system<NavSystem>();
    if (!nav) return Status::error("navigation is not installed in this world");
    Status s = check_settings();
    if (!s) return s;

    // The clock starts before collecting, so build_ms covers geometry, hashing and the bake lookup
    // as well as the load or build.
    const auto began = std::chrono::steady_clock::now();
    const NavBuildSettings config = settings();
    const NavGeometry geometry = collect_geometry();
    std::unique_ptr<NavMesh> mesh;
    NavBuildStats stats;
    if (!load_baked(*nav, geometry, config, mesh, stats)) {
        // A load that failed may have filled in part of the stats, so the build starts from fresh
        // ones.
        stats = NavBuildStats{};
        s = nav->backend().build(geometry, config, mesh, stats);
        // Returning here leaves an earlier mesh and its agents untouched: nothing is replaced
        // until a new mesh is ready.
        if (!s) return s;
    }
    stats.triangles = geometry.triangle_count();
    stats.build_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();

    // Agents hold ids in the old crowd: they leave it before it goes.
    nav->release_agents_of(*this);
    // Must follow release_agents_of, which reaches the old crowd through m_mesh. The agents stay
    // bound to this surface and join the new mesh in a later prepare.
    m_mesh = std::move(mesh);
    m_stats = stats;
    m_polygons = stats.polygons;
    m_build_ms = stats.build_ms;
    return Status::ok();
}

}  // namespace engine
