// What the renderer draws, checked without a graphics context: the draw list's world matrices
// against the engine's own transforms, what it leaves out, the sun it picks and its reuse of
// memory; the primitive meshes' extents; the procedural textures the destination swaps; the
// particle emitters' births, ageing and cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/vec4.hpp>

#include "app/engine_setup.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/gl/draw_list.h"
#include "engine/render/gl/primitive_mesh.h"
#include "engine/render/gl/procedural_texture.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"

namespace {

using engine::DrawList;
using engine::GameObject;
using engine::Vec3;

class SceneDrawing : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app::install_engine(world)); }

    GameObject& object(const char* name, GameObject* parent, Vec3 position, Vec3 euler, Vec3 scale) {
        GameObject& o = world.create_object(name, parent);
        o.transform().set_local_position(position);
        o.transform().set_local_euler_angles(euler);
        o.transform().set_local_scale(scale);
        return o;
    }
    engine::Light& light(GameObject& o, engine::LightType type) {
        auto* l = o.add_component<engine::Light>();
        l->type = type;
        return *l;
    }

    engine::World world;
};

// A falling body and the part riding on it are drawn between the body's last two steps, so a
// 60 Hz picture of 50 Hz physics moves smoothly.
TEST_F(SceneDrawing, AMovingBodyAndItsPartsAreDrawnBetweenItsLastTwoSteps) {
    GameObject& body = object("Crate", nullptr, {0, 50, 0}, {}, {1, 1, 1});
    body.add_component<engine::Rigidbody>();
    body.add_component<engine::BoxCollider>();
    GameObject& part = object("Lid", &body, {0, 0.5, 0}, {}, {1, 0.1, 1});
    part.add_component<engine::MeshRenderer>();
    for (int i = 0; i < 10; ++i) world.frame(0.02);
    const double before = body.transform().position().y;
    world.frame(0.02);
    const double after = body.transform().position().y;
    world.frame(0.01);

    DrawList list;
    list.collect(world);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_NEAR(list.items()[0].model[3][1], (before + after) / 2 + 0.5, 1e-4);
    EXPECT_NEAR(engine::drawn_matrix(part, world.visual_poses())[3][1], (before + after) / 2 + 0.5, 1e-4);
}

TEST_F(SceneDrawing, TheDrawListHoldsWhatIsShownWithItsWorldMatrixAndTheLevelsSun) {
    GameObject& rig = object("Rig", nullptr, {10, 0, -4}, {0, 90, 0}, {1, 1, 1});
    GameObject& body = object("Body", &rig, {0, 1.5, 2}, {10, 0, 5}, {2, 1, 4});
    auto* body_mesh = body.add_component<engine::MeshRenderer>();
    GameObject& hidden = object("Hidden", &rig, {}, {}, {1, 1, 1});
    hidden.add_component<engine::MeshRenderer>();
    hidden.set_active(false);
    GameObject& off = object("Off", &rig, {}, {}, {1, 1, 1});
    off.add_component<engine::MeshRenderer>()->set_enabled(false);
    light(object("Directional Light", nullptr, {}, {50, 0, 0}, {1, 1, 1}), engine::LightType::Directional);
    engine::Light& sun = light(object("Sun", &rig, {}, {45, 30, 0}, {1, 1, 1}), engine::LightType::Directional);
    light(object("Lamp", &body, {0, 0, 0.5}, {}, {1, 1, 1}), engine::LightType::Spot);

    DrawList list;
    list.collect(world);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].renderer, body_mesh);
    for (const Vec3& local : {Vec3{0, 0, 0}, Vec3{0.5, -0.5, 0.5}, Vec3{-0.5, 0.5, 0.25}}) {
        const glm::vec4 drawn = list.items()[0].model * glm::vec4(local.x, local.y, local.z, 1);
        const Vec3 expected = body.transform().transform_point(local);
        EXPECT_NEAR(drawn.x, expected.x, 1e-4);
        EXPECT_NEAR(drawn.y, expected.y, 1e-4);
        EXPECT_NEAR(drawn.z, expected.z, 1e-4);
    }
    EXPECT_EQ(list.sun().light, &sun);
    const Vec3 forward = sun.game_object().transform().forward();
    EXPECT_NEAR(list.sun().direction.x, forward.x, 1e-5);
    EXPECT_NEAR(list.sun().direction.y, forward.y, 1e-5);
    EXPECT_EQ(list.fill_lights().size(), 1u);
    EXPECT_EQ(list.local_lights().size(), 1u);

    // A frame over the same scene reuses the list's memory.
    const engine::DrawItem* storage = list.items().data();
    list.collect(world);
    EXPECT_EQ(list.items().data(), storage);
}

// Births come from time and from distance moved (a teleport counts as a short hop), particles rise
// and die at the end of their life, a full emitter drops its oldest, and the draw list only gathers
// emitters that have something to show.
TEST_F(SceneDrawing, ParticlesAreBornByTimeAndDistanceRiseAndDie) {
    GameObject& o = object("Dust", nullptr, {0, 1, 0}, {}, {1, 1, 1});
    auto* e = o.add_component<engine::ParticleEmitter>();
    e->rateOverTime = 8;
    e->lifetime = 1;
    e->velocity = {0, 2, 0};
    e->spread = 0;
    e->drag = 0;
    e->maxParticles = 100;
    DrawList list;
    list.collect(world);
    EXPECT_TRUE(list.emitters().empty()) << "nothing born yet";
    for (int i = 0; i < 4; ++i) world.frame(0.125);
    EXPECT_NEAR(static_cast<double>(e->particles().size()), 4, 1);
    EXPECT_GT(e->particles().front().position.y, 1.5) << "the first has risen";
    list.collect(world);
    ASSERT_EQ(list.emitters().size(), 1u);

    e->emitting = false;
    for (int i = 0; i < 10; ++i) world.frame(0.125);
    EXPECT_TRUE(e->particles().empty()) << "all outlived their second";

    e->emitting = true;
    e->rateOverTime = 0;
    e->rateOverDistance = 2;
    o.transform().set_position({3, 1, 0});
    world.frame(0.02);
    EXPECT_EQ(e->particles().size(), 6u) << "2 a metre over 3 m";
    o.transform().set_position({500, 1, 0});
    world.frame(0.02);
    EXPECT_EQ(e->particles().size(), 16u) << "a jump counts as 5 m at most";

    e->maxParticles = 10;
    e->emit(30);
    EXPECT_EQ(e->particles().size(), 10u);
    EXPECT_NEAR(e->particles().back().position.x, 500, 1e-9) << "the newest are kept";
}

TEST(PrimitiveMeshes, EachIsOneMetreRoundItsOrigin) {
    struct Extent {
        const char* name;
        float min[3], max[3];
    };
    const Extent cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cylinder", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"wheel", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {"ramp", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Extent& c : cases) {
        SCOPED_TRACE(c.name);
        const auto vertices = engine::PrimitiveMesh::build(c.name);
        ASSERT_FALSE(vertices.empty());
        EXPECT_EQ(vertices.size() % 3, 0u);
        for (int axis = 0; axis < 3; ++axis) {
            float lo = 1e9f, hi = -1e9f;
            for (const auto& v : vertices) {
                lo = std::min(lo, v.position[axis]);
                hi = std::max(hi, v.position[axis]);
            }
            EXPECT_NEAR(lo, c.min[axis], 1e-3);
            EXPECT_NEAR(hi, c.max[axis], 1e-3);
        }
    }
    // The wheel's round faces look along x; the ramp's top edge is at +z.
    int wheel_faces = 0;
    for (const auto& v : engine::PrimitiveMesh::build("wheel")) wheel_faces += std::abs(v.normal[0]) > 0.99f;
    EXPECT_GT(wheel_faces, 0);
    for (const auto& v : engine::PrimitiveMesh::build("ramp")) {
        if (v.position[1] > 0.4f) {
            EXPECT_GT(v.position[2], 0.4f);
        }
    }
    EXPECT_TRUE(engine::PrimitiveMesh::build("teapot").empty());
}

// The mean colour of a texture, 0..1 per channel.
std::array<double, 3> mean_colour(const engine::RgbaImage& image) {
    std::array<double, 3> sum{};
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) sum[c] += image.pixels[i + c] / 255.0;
    }
    const double n = static_cast<double>(image.pixels.size() / 4);
    return {sum[0] / n, sum[1] / n, sum[2] / n};
}

TEST(ProceduralTextures, TheBaysGreenAndYellowDifferAndEveryNameGivesItsOwnPattern) {
    const auto green = mean_colour(engine::ProceduralTexture::make("parking_green"));
    const auto yellow = mean_colour(engine::ProceduralTexture::make("parking_yellow"));
    EXPECT_GT(green[1], green[0] + 0.3) << "parking_green is not green";
    EXPECT_GT(yellow[0], yellow[2] + 0.4) << "parking_yellow is not yellow";
    EXPECT_GT(yellow[0], green[0] + 0.4);
    // The same name always gives the same pixels; unknown names still get distinct surfaces.
    EXPECT_EQ(engine::ProceduralTexture::make("camo").pixels, engine::ProceduralTexture::make("camo").pixels);
    EXPECT_NE(engine::ProceduralTexture::make("no_such_a").pixels, engine::ProceduralTexture::make("no_such_b").pixels);
    // Ground repeats over the world; the bay is one decal stretched over its plane.
    EXPECT_GT(engine::ProceduralTexture::world_tile("grass"), 0);
    EXPECT_EQ(engine::ProceduralTexture::world_tile("parking_green"), 0);
}

}  // namespace
