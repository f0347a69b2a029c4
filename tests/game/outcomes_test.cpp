// Outcomes of a level visit: completion pays and marks the level, the rate-us prompt comes on
// every second completion, exactly one outcome happens, and a cargo hit freezes the truck later.
#include "engine/physics/rigidbody.h"
#include "level_visit.h"

namespace convoy_test {
namespace {

// Starts the level and fills the parking gauge as a truck standing in the bay does.
void park(LevelVisit& v) {
    ASSERT_TRUE(v.press_engine_start());
    // Setting the gauge by hand means no truck has to stand in the bay, so these tests can run on
    // the cut scene. The completion still waits about a second with the gauge full.
    v.gm().parkingImage->set_fill(1.0);
}

TEST(Outcomes, ACompletionPaysScoreAndTimeBonusAndMarksTheLevel) {
    VISIT_ALONE(v, 2, 0);
    v.world.store().set_int("Cash", 50);
    park(v);
    v.seconds(1.2);
    ASSERT_TRUE(v.completed());
    const int left = v.gm().seconds_left();
    EXPECT_EQ(v.gm().txtLevelScore->text, "300");
    EXPECT_EQ(v.gm().txtTimeBounes->text, std::to_string(5 * left));
    // The payout adds to the cash already held, and the bonus is 5 for each second left: with 238
    // s left it is 1190, and Cash becomes 50 + 300 + 1190 = 1540.
    EXPECT_EQ(v.world.store().get_int("Cash"), 50 + 300 + 5 * left);
    // The key counts from zero, so finishing level 2 marks level1.
    EXPECT_EQ(v.world.store().get_int("level1"), 1);
    EXPECT_FALSE(v.gm().isGame);
    auto* body = v.gm().playerCar->get_component<engine::Rigidbody>();
    EXPECT_TRUE(body->freezePositionX && body->freezeRotationY);
    // Nothing more happens: no second payout.
    v.seconds(3);
    EXPECT_EQ(v.world.store().get_int("Cash"), 50 + 300 + 5 * left);
}

TEST(Outcomes, TheRateUsPanelComesOnEverySecondCompletionUntilRated) {
    engine::Store store;
    std::vector<bool> rate_panel;
    for (int visit = 0; visit < 5; ++visit) {
        LevelVisit v(3, 0, {3});
        ASSERT_TRUE(v.status()) << v.status().message();
        // Each visit has a world and store of its own, so the saved values are copied in after
        // loading and out again at the end. That carries the completion count from one visit to
        // the next.
        for (const std::string& key : store.keys()) v.world.store().set_int(key, store.get_int(key));
        if (visit == 4) v.world.store().set_int("RateDone", 1);
        park(v);
        v.seconds(1.2);
        rate_panel.push_back(v.gm().rateUsPanel->active_self());
        // Exactly one of the two panels may be up: the rate-us prompt takes the place of the
        // completion panel.
        EXPECT_NE(v.gm().rateUsPanel->active_self(), v.completed());
        for (const std::string& key : v.world.store().keys()) store.set_int(key, v.world.store().get_int(key));
    }
    EXPECT_EQ(rate_panel, (std::vector<bool>{false, true, false, true, false}));
}

// The failure lands 30 frames, half a second, into the completion wait. When the wait ends the
// level must be neither completed nor marked.
TEST(Outcomes, AFailureDuringTheCompletionWaitWins) {
    VISIT_ALONE(v, 2, 0);
    park(v);
    v.frames(30);
    v.gm().Levelfailed(2);
    v.seconds(2);
    EXPECT_TRUE(v.failed_with(2));
    EXPECT_FALSE(v.completed());
    EXPECT_EQ(v.world.store().get_int("level1"), 0);
}

// A full gauge at the start of the wait is not enough: it falls to 0.5 halfway through, and the
// level simply goes on running.
TEST(Outcomes, AGaugeThatDropsBeforeTheSecondIsOutCompletesNothing) {
    VISIT_ALONE(v, 2, 0);
    park(v);
    v.frames(30);
    v.gm().parkingImage->set_fill(0.5);
    v.seconds(2);
    EXPECT_FALSE(v.completed());
    EXPECT_TRUE(v.gm().isGame);
}

// The failed panel shows at once but the freeze comes later: the truck is still free at 1.9 s and
// held at 2.1 s.
TEST(Outcomes, ACargoHitFreezesTheTruckTwoSecondsAfterTheFailure) {
    VISIT_ALONE(v, 2, 0);
    ASSERT_TRUE(v.press_engine_start());
    v.gm().Levelfailed(1);
    EXPECT_TRUE(v.failed_with(1));
    auto* body = v.gm().playerCar->get_component<engine::Rigidbody>();
    v.seconds(1.9);
    EXPECT_FALSE(body->freezePositionX);
    v.seconds(0.2);
    EXPECT_TRUE(body->freezePositionX && body->freezeRotationZ);
}

TEST(Outcomes, TheFailedPanelRetriesTheLevelBehindTheLoadingBar) {
    VISIT_ALONE(v, 2, 0);
    v.gm().Levelfailed(3);
    v.gm().levelFailedPanel_Function(1);
    EXPECT_TRUE(v.gm().loadingPanel->active_self());
    GameManager* before = &v.gm();
    v.frames(4);
    ASSERT_TRUE(GameManager::instance);
    // A different controller object shows that the scene was really loaded again, not just its
    // panels reset.
    EXPECT_NE(GameManager::instance.get(), before);
    EXPECT_EQ(v.world.scene().build_index(), 1);
    EXPECT_EQ(v.clock(), "04:00");
}

}  // namespace
}  // namespace convoy_test
