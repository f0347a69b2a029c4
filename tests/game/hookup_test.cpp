// The hook-up sequence on the real scene: the truck stands in its trailer's markers, the gauge
// fills, and behind the fade the prepared rig takes over with the cargo live on its trailer.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/level_link/scene_names.h"
#include "game/level_objects/airplane_script.h"
#include "game/level_objects/light_controller.h"
#include "level_visit.h"
#include "tests/support/scene_path.h"

namespace convoy_test {
namespace {

using namespace scene_names;

using engine::GameObject;

double distance(const GameObject& a, const engine::Vec3& p) {
    return engine::Vec3::distance(a.transform().position(), p);
}

// Stands the truck in the markers and runs until the sequence shows the fade: its first frame.
void start_hook_up(LevelVisit& v) {
    ASSERT_TRUE(v.stand_in_markers()) << "the markers never reported the truck";
    const int frames = v.frames_until([&] { return v.gm().padeImage->game_object().active_self(); }, 120);
    ASSERT_GT(frames, 0) << "the hook-up never started";
}

// Runs until the screen is black and the free trailer goes; how many frames that took, or -1.
int run_to_black_screen(LevelVisit& v, int limit = 120) {
    engine::Ref<GameObject> trailer = v.gm().Trailer.get();
    return v.frames_until([&] { return !trailer; }, limit);
}

GameObject* prepared_rig(GameObject& level, int truck) {
    if (truck == 3) return level.find_child(scene_path({kAfter, kHeavyTruckRig, kHeavyTruckRig}));
    return level.find_child(kAfter)->child(static_cast<std::size_t>(truck));
}

struct Rig {
    int level, truck;
};

class HookUpTimeline : public testing::TestWithParam<Rig> {};

TEST_P(HookUpTimeline, StepsInOrderAtSixtyFramesASecond) {
    const auto [level, truck] = GetParam();
    VISIT(v, level, truck);
    GameManager& gm = v.gm();
    ASSERT_TRUE(v.press_engine_start());
    engine::Ref<GameObject> camera = gm.rccMainCamera.get();
    auto* driving = camera->get_component<engine::DrivingCamera>();
    engine::Ref<GameObject> old_truck = gm.playerCar.get();
    if (level == 1) {
        // The guidance wants one camera press: the camera then rides on the truck's BackCam.
        ASSERT_TRUE(v.button(kGearButton)->click());
        ASSERT_TRUE(v.button(kCameraButton)->click());
        ASSERT_TRUE(camera->is_descendant_of(*old_truck));
    }
    // Values of our own, so the ones the hook-up sets show.
    driving->set_height(2);
    driving->set_distance(3);
    gm.material.dynamicFriction = 0.37f;
    auto* settings = engine::vehicle_settings(v.world);
    GameObject& lvl = *gm.levelNameObj;
    GameObject* gear = v.control(kGearButton);
    const double cargo_y = gm.assests->transform().position().y;

    start_hook_up(v);
    // First frame: the driving camera lets go and the camera waits at the old truck's CamPos.
    EXPECT_FALSE(driving->enabled());
    EXPECT_FALSE(camera->is_descendant_of(*old_truck));
    const engine::Vec3 spot = old_truck->find_child(kCamPos)->transform().position();
    EXPECT_LT(distance(*camera, spot), 1e-3);
    EXPECT_EQ(gm.padeImage->color.a, 0);
    EXPECT_TRUE(gm.padeImage->enabled());

    // The fade: alpha rises every frame to about 1 over about a second.
    engine::Ref<GameObject> trailer = gm.Trailer.get();
    double alpha = 0;
    int fade_frames = 0;
    while (trailer && fade_frames < 120) {
        v.frames(1);
        ++fade_frames;
        if (!trailer) break;
        EXPECT_GT(gm.padeImage->color.a, alpha) << "fade frame " << fade_frames;
        alpha = gm.padeImage->color.a;
    }
    EXPECT_NEAR(fade_frames, 61, 2);
    EXPECT_GT(alpha, 0.98);

    // Black screen: the free trailer goes, the gauge stops being drawn, the cargo is lifted and
    // the gear button hides for a frame; the old truck is still there.
    ASSERT_FALSE(trailer);
    EXPECT_EQ(gm.padeImage->color.a, alpha);  // the last alpha stays
    EXPECT_FALSE(gm.trailerAtachingBar->enabled());
    EXPECT_NEAR(gm.assests->transform().position().y, cargo_y + 0.5, 1e-6);
    EXPECT_FALSE(gear->active_self());
    ASSERT_TRUE(old_truck);
    EXPECT_LT(distance(*camera, spot), 1e-3) << "the camera moved during the fade";

    // Next frame: the old truck goes; the camera, even one that rode on it, stays.
    v.frames(1);
    EXPECT_FALSE(old_truck);
    ASSERT_TRUE(camera);
    EXPECT_FALSE(gear->active_self());
    EXPECT_FALSE(settings->run_engine_at_awake());

    // The frame after: the rig is the player's truck, with its engine running, and the camera's.
    v.frames(1);
    GameObject* rig = prepared_rig(lvl, truck);
    ASSERT_EQ(gm.playerCar.get(), rig);
    EXPECT_TRUE(rig->active_in_hierarchy());
    EXPECT_EQ(gm.light_controller(), rig->get_component<LightController>());
    EXPECT_TRUE(settings->run_engine_at_awake());
    EXPECT_TRUE(rig->get_component<engine::VehicleController>()->engine_running());
    EXPECT_TRUE(gear->active_self());
    EXPECT_EQ(driving->target.get(), rig);
    EXPECT_TRUE(driving->enabled());
    EXPECT_EQ(driving->height, 6);
    EXPECT_EQ(driving->distance, 19);

    // The frame after that: the cargo is live on the rig's trailer.
    v.frames(1);
    GameObject* cargo =
        truck == 3 ? lvl.find_child(scene_path({kAfter, kHeavyTruckRig, kHeavyTruckCargo})) : lvl.find_child(kAssets);
    ASSERT_NE(cargo, nullptr);
    ASSERT_GT(cargo->child_count(), 0u);
    for (const auto& piece : cargo->children()) {
        SCOPED_TRACE(piece->name());
        auto* body = piece->get_component<engine::Rigidbody>();
        EXPECT_FALSE(body->is_kinematic());
        EXPECT_TRUE(body->useGravity);
        EXPECT_EQ(piece->get_component<engine::BoxCollider>()->material, gm.material);
    }
    if (truck == 3) {
        EXPECT_EQ(lvl.find_child(kAssets), nullptr) << "truck 3 carries its own cargo";
        EXPECT_FALSE(gm.assests);
    }

    // About a second later the route shows and the screen clears.
    GameObject* points = lvl.find_child(kPoints);
    EXPECT_FALSE(points->active_self());
    EXPECT_TRUE(gm.padeImage->enabled());
    EXPECT_NEAR(v.frames_until([&] { return points->active_self(); }, 120), 60, 2);
    EXPECT_FALSE(gm.padeImage->enabled());
    EXPECT_FALSE(settings->run_engine_at_awake());
}

INSTANTIATE_TEST_SUITE_P(HookUp, HookUpTimeline, testing::Values(Rig{2, 1}, Rig{1, 0}, Rig{3, 3}),
                         [](const testing::TestParamInfo<Rig>& i) {
                             return "Level" + std::to_string(i.param.level) + "Truck" +
                                    std::to_string(i.param.truck);
                         });

struct GearCase {
    const char* sprite;
    bool changes;
};

// The gear button's picture decides: only the reverse picture "4" gets a change of gear.
TEST(HookUp, ChangesGearOnlyWhenTheGearButtonShowsTheReversePicture) {
    for (GearCase c : {GearCase{kReverseGearSprite, true}, {"3", false}, {"", false}, {"R", false}}) {
        SCOPED_TRACE(std::string("sprite \"") + c.sprite + "\"");
        VISIT(v, 2, 0);
        ASSERT_TRUE(v.press_engine_start());
        ASSERT_TRUE(v.button(kGearButton)->click());
        engine::Ref<GameObject> truck = v.gm().playerCar.get();
        auto* controller = truck->get_component<engine::VehicleController>();
        ASSERT_EQ(controller->gear(), -1);
        engine::Image& picture = *v.control(kGearButton)->get_component<engine::Image>();
        picture.sprite = c.sprite;
        start_hook_up(v);
        ASSERT_GT(run_to_black_screen(v), 0);
        ASSERT_TRUE(truck);
        EXPECT_EQ(controller->gear(), c.changes ? 0 : -1);
        EXPECT_EQ(picture.sprite, c.changes ? "3" : c.sprite);
    }
}

TEST(HookUp, OnLevelOneTheClockStandsStillFromTheBlackScreenUntilTheInfoPanelCloses) {
    VISIT(v, 1, 0);
    GameManager& gm = v.gm();
    ASSERT_TRUE(v.follow_level_one_guidance());
    start_hook_up(v);
    EXPECT_TRUE(gm.isGame);
    ASSERT_GT(run_to_black_screen(v), 0);
    EXPECT_FALSE(gm.isGame);
    EXPECT_FALSE(gm.infoPanel->active_self());
    ASSERT_TRUE(gm.infoPanel2->active_self());
    EXPECT_TRUE(v.world.log().contains("yes"));
    EXPECT_FALSE(v.control(kBrakePedal)->get_component<engine::Animator>()->enabled());
    EXPECT_TRUE(v.button(kGearButton)->interactable);
    EXPECT_TRUE(v.button(kCameraButton)->interactable);
    EXPECT_FALSE(v.control(kGasPedal)->child(0)->active_self());

    // The display trails the count by one tick, then stays.
    const int left = gm.seconds_left();
    v.seconds(1.1);
    const std::string shown = v.clock();
    v.seconds(5);
    EXPECT_EQ(gm.seconds_left(), left);
    EXPECT_EQ(v.clock(), shown);

    ASSERT_TRUE(gm.infoPanel2->find_child("OkBtn")->get_component<engine::Button>()->click());
    EXPECT_FALSE(gm.infoPanel2->active_self());
    EXPECT_TRUE(gm.isGame);
    v.seconds(3);
    EXPECT_NEAR(gm.seconds_left(), left - 3, 1);
}

TEST(HookUp, OnOtherLevelsTheClockRunsThroughTheWholeSequence) {
    VISIT(v, 4, 0);
    GameManager& gm = v.gm();
    ASSERT_TRUE(v.press_engine_start());
    start_hook_up(v);
    const int left = gm.seconds_left();
    bool stopped = false;
    // Fade, swap, the second's wait and the count back: well inside four seconds.
    for (int i = 0; i < 4 * 60; ++i) {
        v.frames(1);
        stopped = stopped || !gm.isGame;
    }
    EXPECT_FALSE(stopped);
    EXPECT_FALSE(gm.infoPanel2->active_self());
    EXPECT_TRUE(gm.levelNameObj->find_child(kPoints)->active_self());
    EXPECT_NEAR(gm.seconds_left(), left - 4, 1);
}

struct Flight {
    int level;
    bool flies;
};

// The aircraft takes off about a second after the screen clears, on levels 1 and 2 only; level 1
// also sends it round its route afresh.
TEST(HookUp, SetsTheAircraftFlyingOnLevelsOneAndTwo) {
    for (Flight f : {Flight{1, true}, {2, true}, {3, false}}) {
        SCOPED_TRACE("level " + std::to_string(f.level));
        VISIT(v, f.level, 0);
        GameObject* plane = v.world.find(kAirPlane);
        ASSERT_NE(plane, nullptr);
        auto* script = plane->get_component<AirplaneScript>();
        auto* sound = plane->get_component<engine::AudioSource>();
        // Level 1's set-up already switched it on; start from a grounded aircraft mid-route.
        script->set_enabled(false);
        sound->set_enabled(false);
        script->index = 7;
        script->speed = 3;
        script->i = 4;
        ASSERT_TRUE(v.press_engine_start());
        start_hook_up(v);
        GameObject* points = v.gm().levelNameObj->find_child(kPoints);
        ASSERT_GT(v.frames_until([&] { return points->active_self(); }, 180), 0);
        EXPECT_FALSE(script->enabled());
        const int takeoff = v.frames_until([&] { return script->enabled(); }, 120);
        if (!f.flies) {
            EXPECT_EQ(takeoff, -1);
            EXPECT_FALSE(sound->enabled());
            EXPECT_EQ(script->index, 7);
            continue;
        }
        EXPECT_NEAR(takeoff, 61, 2);
        EXPECT_TRUE(sound->enabled());
        const bool level_one = f.level == 1;
        EXPECT_EQ(script->index, level_one ? 0 : 7);
        EXPECT_EQ(script->speed, level_one ? 50 : 3);
        EXPECT_EQ(script->i, level_one ? 5 : 4);
    }
}

// A pause during the fade slows it ten thousand times: the screen is not black until the fade's
// remaining game time has passed after the resume.
TEST(HookUp, APauseDuringTheFadeStretchesIt) {
    VISIT(v, 2, 0);
    GameManager& gm = v.gm();
    ASSERT_TRUE(v.press_engine_start());
    start_hook_up(v);
    v.frames(30);
    ASSERT_TRUE(v.button("PauseBtn")->click());
    const double alpha = gm.padeImage->color.a;
    EXPECT_NEAR(alpha, 0.5, 0.02);
    EXPECT_EQ(run_to_black_screen(v, 20 * 60), -1);
    EXPECT_LT(gm.padeImage->color.a - alpha, 0.01);
    ASSERT_TRUE(gm.PausePanel->find_child("ResumeBtn")->get_component<engine::Button>()->click());
    EXPECT_NEAR(run_to_black_screen(v), 31, 2);
}

}  // namespace
}  // namespace convoy_test
