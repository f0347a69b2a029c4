// The checkpoint chain on the real physics: a kinematic truck body is moved into the markers'
// trigger volumes.
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "game/level_objects/cylinder_script.h"
#include "sandbox.h"

namespace convoy_test {
namespace {

using engine::GameObject;

// Three markers in a row; the last sits one level deeper, so its chain is found further up.
// second_at_first puts the second marker, shown, on top of the first.
std::string chain_scene(bool second_at_first) {
    const std::string marker = R"("components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
                                                 {"type": "ScriptOnCylinder"}])";
    const std::string second = second_at_first ? R"("position": [0, 0, 0])" : R"("position": [20, 0, 0], "active": false)";
    return R"({"objects": [
        {"name": "Checkpoints",
         "components": [{"type": "CylinderScript", "points": ["Checkpoints/C0", "Checkpoints/C1", "Checkpoints/Group/C2"],
                         "i": 2, "isTrigger": false},
                        {"type": "AudioSource", "clip": "checkpoint", "playOnAwake": false}],
         "children": [
            {"name": "C0", "position": [0, 0, 0], )" + marker + R"(},
            {"name": "C1", )" + second + ", " + marker + R"(},
            {"name": "Group", "children": [{"name": "C2", "position": [40, 0, 0], "active": false, )" + marker + R"(}]}]},
        {"name": "Truck", "position": [0, 0, -30],
         "components": [{"type": "BoxCollider", "size": [2, 2, 4]},
                        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]}
    ]})";
}

struct ChainSandbox : Sandbox {
    explicit ChainSandbox(bool second_at_first = false) {
        engine::Status s = load(chain_scene(second_at_first));
        EXPECT_TRUE(s) << s.message();
        frames(2);
    }
    CylinderScript& chain() { return *at("Checkpoints").get_component<CylinderScript>(); }
    engine::AudioSource& sound() { return *at("Checkpoints").get_component<engine::AudioSource>(); }
    bool shown(const char* marker) { return at(marker).active_in_hierarchy(); }
    void truck_to(const engine::Vec3& p) {
        at("Truck").transform().set_position(p);
        frames(4);  // a physics step or two, and the frame after it
    }
};

TEST(CheckpointChain, EnteringTheShownMarkerHidesItAndShowsTheNextUpToTheLast) {
    ChainSandbox s;
    EXPECT_EQ(s.chain().i, 0) << "the chain starts at its first marker";
    EXPECT_FALSE(s.sound().is_playing());

    s.truck_to({0, 0, 0});
    EXPECT_EQ(s.chain().i, 1);
    EXPECT_FALSE(s.shown("Checkpoints/C0"));
    EXPECT_TRUE(s.shown("Checkpoints/C1"));
    EXPECT_TRUE(s.sound().is_playing());
    EXPECT_FALSE(s.chain().isTrigger);

    s.truck_to({20, 0, 0});
    EXPECT_EQ(s.chain().i, 2);
    EXPECT_FALSE(s.shown("Checkpoints/C1"));
    EXPECT_TRUE(s.shown("Checkpoints/Group/C2"));

    s.frames(60);  // the checkpoint sound ends
    ASSERT_FALSE(s.sound().is_playing());
    s.truck_to({40, 0, 0});
    EXPECT_TRUE(s.sound().is_playing()) << "the last marker still sounds";
    EXPECT_EQ(s.chain().i, 2);
    EXPECT_TRUE(s.shown("Checkpoints/Group/C2"));
    EXPECT_FALSE(s.chain().isTrigger);
}

TEST(CheckpointChain, TwoMarkersEnteredInOneFrameAdvanceItByOne) {
    ChainSandbox s(true);
    s.truck_to({0, 0, 0});
    EXPECT_EQ(s.chain().i, 1);
    EXPECT_FALSE(s.shown("Checkpoints/C0"));
    EXPECT_TRUE(s.shown("Checkpoints/C1"));
    EXPECT_FALSE(s.shown("Checkpoints/Group/C2"));
}

}  // namespace
}  // namespace convoy_test
