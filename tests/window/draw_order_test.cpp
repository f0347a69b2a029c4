// What the renderer leaves out and the order it draws in, without a graphics context: meshes out of
// the view or the sun's box are dropped, opaque ones come nearest first with large ones after what
// stands on them, see-through ones farthest first; and how the internal resolution follows the
// frame rate (a model renderer whose frame time grows with the pixel count stands in for the GPU).
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "engine/core/world.h"
#include "engine/render/gl/draw_queue.h"
#include "engine/render/gl/resolution_governor.h"
#include "engine/render/mesh_renderer.h"

namespace {

using engine::ResolutionGovernor;

TEST(DrawOrder, CullsOutOfViewAndDrawsOpaqueNearFirstLargeLastAndSeeThroughFarFirst) {
    engine::World world;
    ASSERT_TRUE(app::install_engine(world));
    struct Piece {
        const char* name;
        engine::Vec3 position;
        double size;
        double alpha;
    };
    // The eye at the origin looks along +z.
    const Piece pieces[] = {
        {"far crate", {0, 0, 60}, 1, 1},     {"near crate", {2, 0, 8}, 1, 1},  {"ground", {0, -1, 30}, 200, 1},
        {"behind", {0, 0, -20}, 1, 1},       {"off to the side", {300, 0, 10}, 1, 1},
        {"near glass", {0, 1, 5}, 1, 0.4},   {"far glass", {0, 1, 40}, 1, 0.4},
        {"beyond the far plane", {0, 0, 900}, 1, 1},
    };
    for (const Piece& p : pieces) {
        engine::GameObject& o = world.create_object(p.name);
        o.transform().set_local_position(p.position);
        o.transform().set_local_scale({p.size, p.size, p.size});
        auto* r = o.add_component<engine::MeshRenderer>();
        r->material().color.a = p.alpha;
    }
    engine::DrawList list;
    list.collect(world);
    const glm::mat4 view = glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.3f, 500.0f) *
                           glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    // The sun's box: 50 m round the origin.
    const glm::mat4 sun = glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, 0.0f, 100.0f) *
                          glm::lookAt(glm::vec3(0, 50, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    const engine::Frustum sun_box(sun);
    engine::DrawQueue queue;
    queue.build(list.items(), [](const engine::MeshRenderer&) { return 0.87f; }, engine::Frustum(view), glm::vec3(0),
                &sun_box);
    const auto names = [](const std::vector<const engine::DrawItem*>& items) {
        std::vector<std::string> out;
        for (const engine::DrawItem* i : items) out.push_back(i->renderer->game_object().name());
        return out;
    };
    EXPECT_EQ(names(queue.opaque()), (std::vector<std::string>{"near crate", "far crate", "ground"}));
    EXPECT_EQ(names(queue.see_through()), (std::vector<std::string>{"far glass", "near glass"}));
    // Out of view still casts when in the sun's box; see-through never does, nor what lies outside
    // the box (the far crate).
    EXPECT_EQ(names(queue.casters()), (std::vector<std::string>{"near crate", "ground", "behind"}));
}

// A model renderer: frame time = fixed + pixel work x share², never under the swap's interval.
struct Renderer {
    double fixed;
    double pixels;
    double swap;
    double frame(double scale) const { return std::max(swap, fixed + pixels * scale * scale); }
};

// The scales the governor picks over a run of frames, one per frame.
std::vector<double> run(const Renderer& renderer, int frames) {
    ResolutionGovernor governor;
    std::vector<double> scales;
    for (int i = 0; i < frames; ++i) scales.push_back(governor.frame(renderer.frame(governor.scale())));
    return scales;
}

TEST(ResolutionGovernor, KeepsFullResolutionWhileFramesKeepTimeAndDropsToTheStepThatFits) {
    struct Case {
        const char* what;
        Renderer renderer;
        double settled;
    };
    const Case cases[] = {
        {"fast, uncapped", {0.002, 0.006, 0}, 1.0},
        {"on time under a synchronised swap", {0.002, 0.010, 1.0 / 60}, 1.0},
        {"a little slow", {0.0, 0.028, 0}, 0.72},
        {"far too slow: the floor", {0.010, 0.080, 0}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> scales = run(c.renderer, 600);
        // It drops at once, within the first spell of frames, and then stays there but for its
        // occasional tries of the next step up.
        EXPECT_DOUBLE_EQ(scales[12], c.settled);
        EXPECT_GT(std::count(scales.begin() + 12, scales.end(), c.settled), 550);
        EXPECT_LE(*std::max_element(scales.begin() + 12, scales.end()), c.settled == 1.0 ? 1.0 : 0.85);
    }
}

TEST(ResolutionGovernor, StallsDoNotCountAndAFastRendererClimbsBack) {
    ResolutionGovernor governor;
    for (int i = 0; i < 30; ++i) governor.frame(i % 2 ? 1.5 : 0.010);  // a scene switch between quick frames
    EXPECT_DOUBLE_EQ(governor.scale(), 1.0);
    for (int i = 0; i < 12; ++i) governor.frame(0.050);
    EXPECT_DOUBLE_EQ(governor.scale(), 0.5);
    // The frames turn quick (a lighter scene): the room they leave brings full resolution back.
    for (int i = 0; i < 60; ++i) governor.frame(0.003);
    EXPECT_DOUBLE_EQ(governor.scale(), 1.0);
}

// Under a synchronised swap every frame on time looks alike, so it tries the next step after a calm
// spell; a try that misses sends it back and the next try comes twice as late.
TEST(ResolutionGovernor, TriesTheNextStepUnderASynchronisedSwapAndBacksOffAfterAFailedTry) {
    const Renderer renderer{0.004, 0.046, 1.0 / 60};  // on time at 0.5, late at 0.6
    const std::vector<double> scales = run(renderer, 2000);
    std::vector<int> tries;
    for (std::size_t i = 1; i < scales.size(); ++i) {
        if (scales[i] > scales[i - 1]) tries.push_back(static_cast<int>(i));
    }
    ASSERT_GE(tries.size(), 3u);
    EXPECT_DOUBLE_EQ(*std::min_element(scales.begin() + 12, scales.end()), 0.5);
    EXPECT_DOUBLE_EQ(*std::max_element(scales.begin() + 12, scales.end()), 0.6);
    const int first_wait = tries[1] - tries[0], second_wait = tries[2] - tries[1];
    EXPECT_NEAR(second_wait, 2 * first_wait, 12) << first_wait << " then " << second_wait;
}

}  // namespace
