// Render tests: which camera is the main one, materials owned per renderer (also through copies),
// the field names scenes use, and the system handing the world to its backend.
#include "engine/render/render.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Status;
using engine::World;

// Sets up a World with rendering installed and offers load, which turns scene text into the
// running scene. The tests load or build objects, then look at the components themselves: which
// camera is chosen, how materials are copied and what the scene fields set. The last test replaces
// the backend with a counting one and steps frames to see what reaches it.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() { engine::install_render(world); }

    // The scene is filled while still separate from the world and switched in only after a clean
    // load. On a fault it is dropped with its unique_ptr, and the caller gets the status with the
    // message.
    Status load(const std::string& text) {
        auto scene = std::make_unique<engine::Scene>(world, "t", 0);
        Status s = engine::SceneLoader(world).load_text(text, "fixture.json", *scene);
        if (s) world.switch_to(std::move(scene));
        return s;
    }

    World world;
};

TEST_F(RenderTest, MainCameraPrefersTheTaggedOneThenSceneOrder) {
    struct Cam {
        const char* name;
        // The defaults describe an untagged camera that is active and enabled, so a row spells out
        // just what differs; {"A"} is a plain usable camera.
        const char* tag = "Untagged";
        bool active = true;
        bool enabled = true;
        const char* parent = nullptr;  // an earlier entry
    };
    const struct {
        const char* what;
        std::vector<Cam> cams;
        const char* expected;  // nullptr: no main camera
    } cases[] = {
        {"tagged wins over an earlier untagged one", {{"A"}, {"B", "MainCamera"}}, "B"},
        {"first tagged one", {{"A", "MainCamera"}, {"B", "MainCamera"}}, "A"},
        {"disabled tagged one is passed over", {{"A", "MainCamera", true, false}, {"B"}}, "B"},
        {"hidden tagged one is passed over", {{"A", "MainCamera", false}, {"B"}}, "B"},
        {"camera under a hidden parent", {{"Rig", "Untagged", false, false}, {"Eye", "MainCamera", true, true, "Rig"}, {"C"}}, "C"},
        {"scene order: a child comes before the next root", {{"Rig", "Untagged", true, false}, {"Eye", "Untagged", true, true, "Rig"}, {"C"}}, "Eye"},
        {"only disabled or hidden ones", {{"A", "MainCamera", true, false}, {"B", "Untagged", false}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A world of its own per case, since cameras left over from an earlier row would compete
        // with the new ones.
        World w;
        engine::install_render(w);
        for (const Cam& cam : c.cams) {
            // The parent is looked up by name among the objects already made, so a parent has to
            // stand before its children in the row.
            GameObject& o = w.create_object(cam.name, cam.parent ? w.scene().find_path(cam.parent) : nullptr);
            o.set_tag(cam.tag);
            o.add_component<Camera>()->set_enabled(cam.enabled);
            // Hiding acts on the object itself. In the hidden-parent case Eye stays active in its
            // own right and can be passed over only because Rig above it is hidden.
            o.set_active(cam.active);
        }
        const Camera* main = engine::main_camera(w);
        if (!c.expected) {
            EXPECT_EQ(main, nullptr);
            // Goes on to the next row; the name check below would follow a null pointer.
            continue;
        }
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->game_object().name(), c.expected);
    }
}

TEST_F(RenderTest, EachRendererOwnsItsMaterialAlsoInCopies) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "ZoneA", "components": [{"type": "MeshRenderer", "mesh": "plane",
            "material": {"mainTexture": "green", "color": [0, 1, 0]}}]},
        {"name": "ZoneB", "components": [{"type": "MeshRenderer", "mesh": "plane",
            "material": {"mainTexture": "green", "color": [0, 1, 0]}}]}
    ]})").is_ok());
    auto* a = world.find("ZoneA")->get_component<MeshRenderer>();
    auto* b = world.find("ZoneB")->get_component<MeshRenderer>();
    // The scene text gives three colour numbers, and the missing alpha reads as 1.
    const Material green{"green", {0, 1, 0, 1}};
    EXPECT_EQ(a->material(), green);

    a->material().mainTexture = "yellow";
    a->material().color = Color::yellow();
    // ZoneB was written with identical values, so a material shared between equal descriptions
    // would show up here as yellow.
    EXPECT_EQ(b->material(), green);

    // A copy starts with the original's material as it is now, then goes its own way.
    auto* copy = world.instantiate(a->game_object()).get_component<MeshRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mesh, "plane");
    EXPECT_EQ(copy->material(), (Material{"yellow", Color::yellow()}));
    // Changes are tried in both directions, first on the copy and then on the original, because a
    // shared material would pass a test that looked at one side alone.
    copy->material().mainTexture = "red";
    EXPECT_EQ(a->material().mainTexture, "yellow");
    a->material().color = Color::black();
    EXPECT_EQ(copy->material().color, Color::yellow());
}

TEST_F(RenderTest, ScenesSetRenderFieldsByName) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 45, "nearClipPlane": 0.1,
            "farClipPlane": 2000, "depth": 1, "clearColor": "#ff8000"}]},
        {"name": "Wheel", "components": [{"type": "MeshRenderer", "mesh": "wheel", "castShadows": false,
            "material": {"mainTexture": "tyre"}}]},
        {"name": "Lamp", "components": [{"type": "Light", "lightType": "Spot", "color": [1, 0.9, 0.7],
            "intensity": 2, "range": 25, "spotAngle": 40, "shadows": true}]}
    ]})").is_ok());
    const auto& cam = *world.find("Cam")->get_component<Camera>();
    EXPECT_EQ(cam.fieldOfView, 45.0f);
    EXPECT_EQ(cam.nearClipPlane, 0.1f);
    EXPECT_EQ(cam.farClipPlane, 2000.0f);
    EXPECT_EQ(cam.depth, 1.0f);
    // The hex pair 80 is 128, so green is 128 / 255, about 0.502, and not exactly one half.
    // Without an alpha pair the colour is opaque.
    EXPECT_EQ(cam.clearColor, (Color{1, 128 / 255.0, 0, 1}));

    const auto& wheel = *world.find("Wheel")->get_component<MeshRenderer>();
    EXPECT_EQ(wheel.mesh, "wheel");
    EXPECT_FALSE(wheel.castShadows);
    // The scene names a texture but no colour, which leaves the colour at white.
    EXPECT_EQ(wheel.material(), (Material{"tyre", Color::white()}));

    const auto& lamp = *world.find("Lamp")->get_component<engine::Light>();
    EXPECT_EQ(lamp.type, engine::LightType::Spot);
    EXPECT_EQ(lamp.color, (Color{1, 0.9, 0.7, 1}));
    EXPECT_EQ(lamp.intensity, 2.0f);
    EXPECT_EQ(lamp.range, 25.0f);
    EXPECT_EQ(lamp.spotAngle, 40.0f);
    EXPECT_TRUE(lamp.shadows);

    // An unknown light type must fail the load and not fall back to a default. The message has to
    // give the place in the file and the names that are accepted.
    const Status bad = load(R"({"objects": [{"name": "L", "components": [{"type": "Light", "lightType": "Sun"}]}]})");
    ASSERT_FALSE(bad.is_ok());
    EXPECT_NE(bad.message().find("/objects/0/components/0/lightType"), std::string::npos) << bad.message();
    EXPECT_NE(bad.message().find("Directional, Point, Spot"), std::string::npos) << bad.message();
}

TEST_F(RenderTest, CameraKeepsAUsableView) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera",
        "fieldOfView": 200, "nearClipPlane": -1, "farClipPlane": 0}]}]})")
                    .is_ok());
    const auto& cam = *world.find("Cam")->get_component<Camera>();
    // The field of view of 200 is held at 179, below the half turn at which a perspective view
    // breaks down.
    EXPECT_EQ(cam.fieldOfView, 179.0f);
    // For the planes just the relations are checked: near above 0, and far beyond the near plane
    // as corrected, not beyond the -1 in the text. The exact limits can change without touching
    // this test.
    EXPECT_GT(cam.nearClipPlane, 0.0f);
    EXPECT_GT(cam.farClipPlane, cam.nearClipPlane);
}

// Counts what the system hands over.
class CountingBackend final : public engine::RenderBackend {
public:
    // The counters live in the test and are held by reference, because the backend itself is
    // handed over with its unique_ptr and the test has no other way to read it.
    CountingBackend(int& frames, std::vector<const engine::Component*>& gone) : m_frames(frames), m_gone(gone) {}
    void render(World&) override { ++m_frames; }
    // Keeps the address for comparing later; it is not followed once the component is gone.
    void component_destroyed(const engine::Component& c) override { m_gone.push_back(&c); }

private:
    int& m_frames;
    std::vector<const engine::Component*>& m_gone;
};

TEST_F(RenderTest, SystemDrawsEveryFrameAndReportsDestroyedComponents) {
    int frames = 0;
    std::vector<const engine::Component*> gone;
    // The fixture has already installed rendering without this backend. A second call has to put
    // the new one to use and leave the component types registered.
    engine::install_render(world, std::make_unique<CountingBackend>(frames, gone));
    EXPECT_NE(world.types().find("MeshRenderer"), nullptr);

    auto* r = world.create_object("Box").add_component<MeshRenderer>();
    world.frame(1.0 / 60);
    world.frame(1.0 / 60);
    EXPECT_EQ(frames, 2);
    world.destroy(*r);
    // The report is looked for after another frame, so it does not matter to the test whether
    // destroy acts at once or at a later point in the frame.
    world.frame(1.0 / 60);
    // Compares addresses without reading through r. The list must hold exactly this one entry, so
    // a repeated report would fail too.
    EXPECT_EQ(gone, std::vector<const engine::Component*>{r});
}

}  // namespace
