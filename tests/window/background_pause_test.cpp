// The window going to the background on the real scene: it pauses the level exactly as the pause
// button does while that button is on screen, and changes nothing while a panel shows instead.
#include "app/background_pause.h"
#include "../game/level_visit.h"

namespace convoy_test {
namespace {

bool paused(LevelVisit& v) {
    return v.gm().PausePanel && v.gm().PausePanel->active_self() && v.world.time().time_scale() < 0.01;
}

TEST(BackgroundPause, PausesAsThePauseButtonWhileItShowsAndNothingElse) {
    VISIT(v, 2, 1);
    // The briefing covers the game: nothing to pause, nothing changes.
    EXPECT_FALSE(app::pause_for_background(v.world));
    EXPECT_FALSE(paused(v));
    EXPECT_EQ(v.world.time().time_scale(), 1);

    ASSERT_TRUE(v.press_engine_start());
    v.frames(2);
    ASSERT_TRUE(v.gm().gamePlayPanel->active_self());
    EXPECT_TRUE(app::pause_for_background(v.world));
    v.frames(1);
    EXPECT_TRUE(paused(v));
    EXPECT_FALSE(v.gm().gamePlayPanel->active_self());

    // Paused already: the pause panel shows, so a second trip to the background does nothing.
    EXPECT_FALSE(app::pause_for_background(v.world));
    v.frames(1);
    EXPECT_TRUE(paused(v));
}

}  // namespace
}  // namespace convoy_test
