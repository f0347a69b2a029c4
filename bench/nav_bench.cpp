// Navigation costs on a typical level: building the mesh of a 600 x 600 m ground with 200 props
// (tents, rocks, crates of 1-10 m), at the default and a finer cell size, and one navigation
// frame of four patrol agents going back and forth across it. On the gameplay scene's level 12:
// its mesh loaded from the bake made with the build against built at run time, and the first
// frame of the level either way.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/engine_setup.h"
#include "engine/core/game_object.h"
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

// ---- level 12 of the gameplay scene: its mesh as the game gets it at start ----

// Level 12 with truck 0 loaded as the game loads it, before its first frame; with bakes off,
// every mesh is built at run time.
struct GameLevel {
    World world;
    bool ok = false;

    explicit GameLevel(bool bakes) {
        if (!app::install_engine(world)) return;
        if (!bakes) world.system<engine::NavSystem>()->use_bakes({});
        world.store().set_int("Level", 12);
        world.store().set_int("currentSelectedCar", 0);
        ok = world.load_scene(1).is_ok();
    }
    NavMeshSurface* surface() {
        GameObject* level = world.scene().find_path("Level12");
        return level ? level->get_component<NavMeshSurface>() : nullptr;
    }
};

// The surface's whole way to a mesh (collect, then load the bake or build): Arg(1) loads the
// bake made with the build, Arg(0) builds at run time.
void BM_Level12Mesh(benchmark::State& state) {
    GameLevel g(state.range(0) != 0);
    if (!g.ok) return state.SkipWithError("the gameplay scene did not load");
    g.world.frame(kFrame);
    NavMeshSurface* surface = g.surface();
    if (!surface || !surface->built()) return state.SkipWithError("level 12 has no mesh");
    for (auto _ : state) {
        if (!surface->build()) state.SkipWithError("build failed");
    }
    state.counters["baked"] = surface->stats().baked ? 1 : 0;
    state.counters["polygons"] = surface->stats().polygons;
    state.counters["triangles"] = surface->stats().triangles;
}
BENCHMARK(BM_Level12Mesh)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The first frame of level 12 after the scene load, which switches the level on: Arg(1) with the
// bakes, Arg(0) building the mesh at run time.
void BM_Level12FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<GameLevel>(state.range(0) != 0);
        if (!g->ok) {
            state.SkipWithError("the gameplay scene did not load");
            break;
        }
        state.ResumeTiming();
        g->world.frame(kFrame);
        state.PauseTiming();
        const bool baked = g->surface() && g->surface()->stats().baked;
        state.counters["baked"] = baked ? 1 : 0;
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Level12FirstFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
