// The level clock, the hook-up gauge and the camera button, on the played level alone.
#include "engine/vehicle/driving_camera.h"
#include "game/level_link/scene_names.h"
#include "level_visit.h"

namespace convoy_test {
namespace {

using namespace scene_names;

TEST(LevelClock, StandsStillUntilTheEngineStarts) {
    VISIT_ALONE(v, 2, 0);
    v.seconds(10);
    EXPECT_EQ(v.clock(), "04:00");
    EXPECT_FALSE(v.gm().isGame);
    EXPECT_EQ(v.gm().seconds_left(), 240);
}

// At 238.5 s after the engine start the clock reads 00:02 and nothing has failed. At 239.5 s the
// level has failed with reason 3 while the text still reads 00:01. The text reaches 00:00 only
// after isGame has dropped, so the failure does not wait for the zero to show.
TEST(LevelClock, FailsOnThe240thTickAfterTheEngineStart) {
    VISIT_ALONE(v, 2, 0);
    ASSERT_TRUE(v.press_engine_start());
    EXPECT_TRUE(v.gm().isGame);
    v.seconds(238.5);
    EXPECT_FALSE(v.failed_with(3));
    EXPECT_EQ(v.clock(), "00:02");
    v.seconds(1);
    EXPECT_TRUE(v.failed_with(3));
    EXPECT_EQ(v.clock(), "00:01");
    EXPECT_FALSE(v.gm().isGame);
    v.seconds(2);
    EXPECT_EQ(v.clock(), "00:00");
    EXPECT_FALSE(v.gm().gamePlayPanel->active_self());
}

TEST(LevelClock, RunsAtHalfSpeedAtHalfTimeScale) {
    VISIT_ALONE(v, 2, 0);
    ASSERT_TRUE(v.press_engine_start());
    v.world.time().set_time_scale(0.5);
    // At scale 0.5 these 20.2 s of frames are 10.1 s of level time, so ten ticks leave 240 - 10 =
    // 230. The extra 0.2 s puts the check just past the tenth tick.
    v.seconds(20.2);
    EXPECT_EQ(v.gm().seconds_left(), 230);
}

// Thirty frames give 0.6, so a frame adds 0.02 and the fiftieth fills the bar. One frame without
// carAttached empties it, so the second filling needs all fifty again.
TEST(HookUpGauge, FillsInFiftyFramesAtSixtyAndEmptiesWhenTheTruckLeavesEarly) {
    VISIT_ALONE(v, 2, 0);
    engine::Image& bar = *v.gm().trailerAtachingBar;
    v.gm().carAttached = true;
    v.frames(30);
    EXPECT_TRUE(bar.game_object().active_self());
    EXPECT_NEAR(bar.fill(), 0.6, 1e-9);
    v.gm().carAttached = false;
    v.frames(1);
    EXPECT_EQ(bar.fill(), 0);
    EXPECT_FALSE(bar.game_object().active_self());
    v.gm().carAttached = true;
    v.frames(49);
    EXPECT_LT(bar.fill(), 1.0);
    v.frames(1);
    EXPECT_EQ(bar.fill(), 1.0);
}

TEST(CameraButton, FivePressesComeBackToTheFirstView) {
    VISIT_ALONE(v, 2, 0);
    engine::GameObject& camera = *v.gm().rccMainCamera;
    auto* driving = camera.get_component<engine::DrivingCamera>();
    v.gm().ChangerCamera();
    EXPECT_FALSE(driving->enabled());
    EXPECT_EQ(camera.parent(), scene_helpers::find_descendant(*v.gm().playerCar, kBackCam));
    v.gm().ChangerCamera();
    EXPECT_EQ(camera.parent(), scene_helpers::find_descendant(*v.gm().playerCar, kFrontCam));
    // Read while the driving camera is still off, because the third press must both switch it on
    // and move it to another mode.
    const auto before = driving->mode();
    v.gm().ChangerCamera();
    EXPECT_TRUE(driving->enabled());
    EXPECT_NE(driving->mode(), before);
    v.gm().ChangerCamera();
    v.gm().ChangerCamera();
    v.gm().ChangerCamera();  // the sixth press is the first again
    EXPECT_FALSE(driving->enabled());
}

}  // namespace
}  // namespace convoy_test
