// Navigation costs on a typical level: building the mesh of a 600 x 600 m ground with 200 props
// (tents, rocks, crates of 1-10 m), at the default and a finer cell size, and one navigation
// frame of four patrol agents going back and forth across it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/nav/nav_backend.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_types.h"
#include "engine/nav/recast/recast_factory.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_factory.h"
#include "engine/physics/ground_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshSurface;
using engine::Vec3;
using engine::World;

constexpr double kFrame = 1.0 / 60;
constexpr double kHalf = 300;

struct Level {
    std::unique_ptr<World> world;
    NavMeshSurface* surface = nullptr;
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> a_points;
    std::vector<Vec3> b_points;
};

Level make_level(float cell_size, int boxes) {
    Level l;
    l.world = std::make_unique<World>();
    World& w = *l.world;
    (void)engine::install_physics(w, engine::make_bullet_backend());
    (void)engine::install_nav(w, engine::make_recast_nav_backend());
    GameObject& root = w.create_object("Level");
    root.set_active(false);
    l.surface = root.add_component<NavMeshSurface>();
    l.surface->size = {2 * kHalf, 30, 2 * kHalf};
    l.surface->cellSize = cell_size;
    w.create_object("Ground", &root).add_component<engine::GroundCollider>();
    engine::Random random(7);
    for (int i = 0; i < boxes; ++i) {
        GameObject& o = w.create_object("Prop", &root);
        o.transform().set_position({random.range(-kHalf + 10, kHalf - 10), 0, random.range(-kHalf + 10, kHalf - 10)});
        o.transform().set_euler_angles({0, random.range(0.0, 90.0), 0});
        const Vec3 size{random.range(1.0, 10.0), random.range(1.0, 6.0), random.range(1.0, 10.0)};
        o.transform().translate({0, size.y / 2, 0}, true);
        o.add_component<engine::BoxCollider>()->size = size;
    }
    return l;
}

void BM_BuildLevelMesh(benchmark::State& state) {
    const float cell = static_cast<float>(state.range(0)) / 10.0f;
    Level l = make_level(cell, 200);
    l.surface->game_object().set_active(true);
    l.world->frame(kFrame);
    for (auto _ : state) {
        if (!l.surface->build()) state.SkipWithError("build failed");
    }
    state.counters["polygons"] = l.surface->stats().polygons;
    state.counters["tiles"] = l.surface->stats().tiles;
    state.counters["build_ms"] = l.surface->stats().build_ms;
}
BENCHMARK(BM_BuildLevelMesh)->Arg(5)->Arg(3)->Unit(benchmark::kMillisecond);

void add_patrol(Level& l, const Vec3& a, const Vec3& b) {
    World& w = *l.world;
    GameObject& o = w.create_object("Patrol", &l.surface->game_object());
    o.transform().set_position(a);
    auto* body = o.add_component<engine::Rigidbody>();
    body->isKinematic = true;
    o.add_component<engine::BoxCollider>()->size = {2.5, 2, 5};
    w.create_object("RaycastPoint", &o);
    auto* agent = o.add_component<NavMeshAgent>();
    agent->radius = 1.5f;
    l.agents.push_back(agent);
    l.a_points.push_back(a);
    l.b_points.push_back(b);
}

void BM_CrowdFrameFourAgents(benchmark::State& state) {
    Level l = make_level(0.5f, 200);
    add_patrol(l, {-200, 0, -200}, {-100, 0, -150});
    add_patrol(l, {150, 0, 150}, {200, 0, 80});
    add_patrol(l, {0, 0, 250}, {60, 0, 200});
    add_patrol(l, {-250, 0, 100}, {-150, 0, 120});
    l.surface->game_object().set_active(true);
    l.world->frame(kFrame);
    std::vector<bool> to_b(l.agents.size(), true);
    for (std::size_t i = 0; i < l.agents.size(); ++i) (void)l.agents[i]->set_destination(l.b_points[i]);
    auto* nav = l.world->system<engine::NavSystem>();
    for (auto _ : state) {
        // As the game's patrol does: turn round near the end of each leg.
        for (std::size_t i = 0; i < l.agents.size(); ++i) {
            if (l.agents[i]->remaining_distance() > 1) continue;
            to_b[i] = !to_b[i];
            (void)l.agents[i]->set_destination(to_b[i] ? l.b_points[i] : l.a_points[i]);
        }
        nav->frame_end(*l.world, kFrame);
    }
}
BENCHMARK(BM_CrowdFrameFourAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
