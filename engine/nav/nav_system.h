// NavSystem: the world's navigation. Surfaces and agents sign in while live; once a frame, after
// the late callbacks, it lets agents join the mesh of the surface around them, passes on field
// changes, steps each crowd on game time (nothing when paused or at time scale 0; long frames in
// steps of at most 0.1 s) and writes positions and yaw to the agents' transforms. Everything is
// kept in sign-in order, so the same inputs give the same positions bit for bit.
// Meshes baked ahead of play come from the NavBakeLibrary's folders (use_bakes).
// Leans on engine/core and on a NavBackend (Recast/Detour's or the null one, given to install_nav).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/vec3.h"
#include "engine/core/world_system.h"
#include "engine/nav/nav_bake_library.h"

namespace engine {

class NavBackend;
class NavMeshAgent;
class NavMeshSurface;

class NavSystem final : public WorldSystem {
public:
    static constexpr double kMaxStep = 0.1;
    // Beyond this many steps in one frame the rest of the frame is dropped (a stall, not travel).
    static constexpr int kMaxStepsPerFrame = 5;

    explicit NavSystem(std::unique_ptr<NavBackend> backend);
    ~NavSystem() override;

    NavBackend& backend() { return *m_backend; }
    // Where surfaces look for their baked meshes, earlier folders first; none by default.
    void use_bakes(std::vector<std::filesystem::path> folders) { m_bakes.set_folders(std::move(folders)); }
    NavBakeLibrary& bakes() { return m_bakes; }

    void add_surface(NavMeshSurface& surface);
    void remove_surface(NavMeshSurface& surface);
    // The surface's mesh is going away: its agents leave it and rejoin later.
    void release_agents_of(NavMeshSurface& surface);
    void add_agent(NavMeshAgent& agent);
    void remove_agent(NavMeshAgent& agent);

    bool set_destination(NavMeshAgent& agent, const Vec3& target);
    double remaining_distance(const NavMeshAgent& agent) const;

    void frame_end(World& world, double unscaled_dt) override;
    void component_destroyed(World& world, Component& component) override;

private:
    NavMeshSurface* surface_for(NavMeshAgent& agent);
    bool settings_usable(NavMeshAgent& agent);
    bool join(NavMeshAgent& agent);
    void leave(NavMeshAgent& agent);
    void prepare(NavMeshAgent& agent);
    void write_back(NavMeshAgent& agent, double dt);
    void check_stop(NavMeshAgent& agent);
    void prune();

    std::unique_ptr<NavBackend> m_backend;
    NavBakeLibrary m_bakes;
    std::vector<Ref<NavMeshSurface>> m_surfaces;
    std::vector<Ref<NavMeshAgent>> m_agents;
};

}  // namespace engine
