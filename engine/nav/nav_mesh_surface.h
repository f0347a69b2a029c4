// NavMeshSurface: one navigation mesh built from the walkable ground and static obstacles in its
// object's subtree, within a box of `size` around the object. The mesh is built once, when the
// object first becomes active (so inactive levels cost nothing), or earlier if an agent needs it
// in the same frame. A mesh baked ahead of play from the same geometry and settings (NavSystem's
// bakes, matched by nav_bake_key) is loaded instead of built; a stale one is said in the log and
// the mesh built. Leans on NavSystem for the backend and on NavGeometryCollector for geometry.
// Settings outside nav_limits (nav_backend_types.h: cells of 0.01 to 100 m, a box up to 50 km a
// side and 65,536 cells across, agents up to 100 m) are refused with a log line naming the object.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/vec3.h"
#include "engine/nav/nav_backend_types.h"
#include "engine/nav/nav_bake_file.h"

namespace engine {

class NavMesh;
class NavSystem;

class NavMeshSurface final : public Component {
    CONVOY_COMPONENT(NavMeshSurface)

public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    Vec3 size{100, 20, 100};
    float cellSize = 0.5f;
    float cellHeight = 0.2f;
    float agentRadius = 0.6f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;

    // Builds (or rebuilds) the mesh now; agents on an old mesh rejoin the new one.
    Status build();
    bool built() const { return m_mesh != nullptr; }
    // Builds once if it never tried; true when a mesh is there.
    bool ensure_built();
    NavMesh* mesh() const { return m_mesh.get(); }
    const NavBuildStats& stats() const { return m_stats; }

    // What the mesh is built from, as it stands now (also on an inactive or not yet live object,
    // whose subtree counts as switched on).
    NavBuildSettings settings() const;
    NavGeometry collect_geometry() const;
    // The mesh of the geometry as it stands, as bytes to file under path and key; the backend is
    // the NavSystem's.
    Status bake(NavBakedMesh& out, NavBuildStats& stats) const;

    Vec3 box_min() const;
    Vec3 box_max() const;
    bool contains(const Vec3& point) const;

    void on_enable() override;
    void on_disable() override;
    void start() override;

private:
    Status check_settings() const;
    Status build_mesh();
    // The baked mesh of geometry and config when there is a sound one; a stale or damaged one is logged.
    bool load_baked(NavSystem& nav, const NavGeometry& geometry, const NavBuildSettings& config,
                    std::unique_ptr<NavMesh>& out, NavBuildStats& stats);

    std::unique_ptr<NavMesh> m_mesh;
    NavBuildStats m_stats;
    bool m_tried = false;
    std::string m_bake_file;  // where the mesh was loaded from, for the log
    // Shown to the runner.
    int m_polygons = 0;
    double m_build_ms = 0;
};

}  // namespace engine
