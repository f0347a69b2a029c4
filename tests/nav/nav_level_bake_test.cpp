// The navigation meshes baked with the build, on the real gameplay scene: every level's surface
// loads its bake when the game switches the level on, the bake is the mesh a run-time build of
// the same geometry makes (same tile bytes, same paths), patrols walk on it exactly as on a built
// one, and a level whose geometry changed is built at run time and said so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_backend.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/level_link/scene_names.h"
#include "game/level_objects/navigation_script.h"

namespace {

using engine::GameObject;
using engine::NavMeshSurface;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60;

// The world as the game sets it up, with level and truck 0 stored, on the gameplay scene; with
// bakes off, every mesh is built at run time.
struct Visit {
    engine::World world;

    explicit Visit(int level, bool bakes = true) {
        EXPECT_TRUE(app::install_engine(world).is_ok());
        if (!bakes) nav().use_bakes({});
        world.store().set_int("Level", level);
        world.store().set_int("currentSelectedCar", 0);
        const engine::Status loaded = world.load_scene(1);
        EXPECT_TRUE(loaded.is_ok()) << loaded.message();
    }

    engine::NavSystem& nav() { return *world.system<engine::NavSystem>(); }
    GameObject& level(int n) { return *world.scene().find_path("Level" + std::to_string(n)); }
    NavMeshSurface& surface(int n) { return *level(n).get_component<NavMeshSurface>(); }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) world.frame(kFrame);
    }
    std::string log() {
        std::string out;
        for (const std::string& line : world.log().lines()) {
            if (line.rfind("nav:", 0) == 0) out += line + "\n";
        }
        return out;
    }
};

class LevelBake : public testing::TestWithParam<int> {};

TEST_P(LevelBake, TheLevelLoadsItsBakeAndItIsTheMeshARunTimeBuildMakes) {
    const int n = GetParam();
    Visit v(n);
    v.seconds(kFrame);
    NavMeshSurface& surface = v.surface(n);
    ASSERT_TRUE(surface.built()) << v.log();
    EXPECT_TRUE(surface.stats().baked) << "the bake is stale or missing; the build bakes it again\n" << v.log();
    EXPECT_EQ(v.world.log().count("nav: loaded the baked navigation mesh of Level" + std::to_string(n) + ":"), 1u)
        << v.log();

    // The same geometry built now: the same tiles byte for byte, the same polygons and paths.
    engine::NavBackend& backend = v.nav().backend();
    const engine::NavGeometry geometry = surface.collect_geometry();
    std::unique_ptr<engine::NavMesh> built;
    engine::NavBuildStats stats;
    ASSERT_TRUE(backend.build(geometry, surface.settings(), built, stats).is_ok());
    EXPECT_EQ(built->polygon_count(), surface.mesh()->polygon_count());
    EXPECT_EQ(stats.tiles, surface.stats().tiles);

    engine::NavBakedMesh now;
    ASSERT_TRUE(surface.bake(now, stats).is_ok());
    const auto found = v.nav().bakes().find(now.path, now.key, v.world.log());
    ASSERT_EQ(found.outcome, engine::NavBakeLibrary::Outcome::Found);
    EXPECT_TRUE(found.data == now.data) << "the baked tiles differ from the tiles built now";

    std::vector<Vec3> route;
    for (const auto& p : v.level(n).find_child(scene_names::kRoute)->children()) route.push_back(p->transform().position());
    ASSERT_GE(route.size(), 2u);
    const Vec3 reach{4, 6, 4};
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        Vec3 on_built;
        Vec3 on_baked;
        ASSERT_TRUE(built->nearest_point(route[i], reach, on_built)) << "route point " << i;
        ASSERT_TRUE(surface.mesh()->nearest_point(route[i], reach, on_baked));
        EXPECT_EQ(on_built, on_baked) << "route point " << i;
        EXPECT_EQ(built->path_length(route[i], route[i + 1]), surface.mesh()->path_length(route[i], route[i + 1]))
            << "route leg " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelBake, testing::Range(1, 13),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

std::vector<Vec3> patrol_positions(Visit& v) {
    std::vector<Vec3> out;
    for (auto* script : v.world.find_objects_of_type<NavigationScript>()) out.push_back(script->transform().position());
    return out;
}

TEST(LevelBake, PatrolsWalkOnTheBakeExactlyAsOnARunTimeBuild) {
    Visit baked(3);
    Visit built(3, false);
    baked.seconds(kFrame);
    built.seconds(kFrame);
    ASSERT_TRUE(baked.surface(3).stats().baked);
    ASSERT_FALSE(built.surface(3).stats().baked);
    ASSERT_FALSE(patrol_positions(baked).empty());
    for (int second = 1; second <= 20; ++second) {
        baked.seconds(1);
        built.seconds(1);
        EXPECT_EQ(patrol_positions(baked), patrol_positions(built)) << "after " << second << " s";
    }
}

// Whether o counts in its level's geometry once the level is switched on.
bool switched_on_below(const GameObject& o, const GameObject& level) {
    for (const GameObject* at = &o; at != &level; at = at->parent()) {
        if (!at->active_self()) return false;
    }
    return true;
}

// A static box of the level moved before the level is switched on: the bake no longer matches.
TEST(LevelBake, AChangedLevelIsBuiltAtRunTimeAndSaidOnce) {
    Visit v(3);
    std::vector<engine::BoxCollider*> boxes;
    v.level(3).get_components_in_children(boxes, true);
    engine::BoxCollider* obstacle = nullptr;
    for (auto* b : boxes) {
        if (b->enabled() && !b->isTrigger && !b->attached_rigidbody() && switched_on_below(b->game_object(), v.level(3))) {
            obstacle = b;
        }
    }
    ASSERT_NE(obstacle, nullptr);
    obstacle->transform().set_position(obstacle->transform().position() + Vec3{0.5, 0, 0});
    v.seconds(kFrame);
    NavMeshSurface& surface = v.surface(3);
    ASSERT_TRUE(surface.built());
    EXPECT_FALSE(surface.stats().baked);
    EXPECT_EQ(v.world.log().count("nav: building the navigation mesh of Level3 at run time: "), 1u) << v.log();
    EXPECT_TRUE(v.world.log().contains("was baked from other geometry or settings")) << v.log();
    EXPECT_TRUE(v.world.log().contains("nav: built the navigation mesh of Level3")) << v.log();
}

}  // namespace
