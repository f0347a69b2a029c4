// Level selection on the real menu scene: the unlock scan with keys that have gaps, the page
// arrows with their one-second lock and the pages' real slides, a visit starting on page 0, and
// where MovetoUnlock sends the level strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/menu/level_strip_slider.h"
#include "game/menu/levelslection_script.h"
#include "tests/menu/menu_visit.h"

namespace convoy_test {
namespace {

// Exercises the three parts of level selection: which buttons the saved completion keys unlock,
// how the page arrows slide the ten pages, and where the level strip scrolls. The unlock scan
// leaves its highest entry in the store under noOfunlocklevels, and the strip tests set or rely on
// that value. Page tests reach the panel with open_levels and then advance frames, because slides
// and the arrow lock run on game time.
levelslectionScript& pages(MenuVisit& v) { return *v.menu().LevelSelectionPanel->get_component<levelslectionScript>(); }

// The slider sits on the camera object rather than under the canvas, so it is looked up in the
// world and not through a panel path.
LevelStripSlider& strip(MenuVisit& v) { return *v.world.find("MainCamera")->get_component<LevelStripSlider>(); }

void open_levels(MenuVisit& v) {
    // The way in leads through the garage on slot 0, whose truck is owned without a purchase, so
    // this works on an empty store too.
    ASSERT_TRUE(v.tap("mainMenuPanel/GarageBtn"));
    ASSERT_TRUE(v.tap("CarSelectionPanel/PlayBtn"));
    ASSERT_EQ(v.panel_on_screen(), "LevelSelectionPanel");
}

std::vector<int> open_entries(MenuVisit& v) {
    std::vector<int> out;
    for (std::size_t i = 0; i < v.menu().levelButtons.size(); ++i) {
        engine::Button* b = v.menu().levelButtons[i].get();
        const bool open = b->interactable;
        // levelButtons and levelUnlockImg run in parallel: sprite i is the unlocked look of button
        // i.
        const bool looks_open = b->game_object().get_component<engine::Image>()->sprite == v.menu().levelUnlockImg[i];
        EXPECT_EQ(open, looks_open) << "entry " << i << " is clickable exactly when it looks unlocked";
        if (open) out.push_back(static_cast<int>(i));
    }
    return out;
}

TEST(LevelUnlock, EachCompletionKeyOpensItsOwnButtonAndTheHighestIsRemembered) {
    // There are eleven buttons, indexes 0 to 10, so key level11 opens nothing and does not raise
    // the furthest entry: {3, 10, 11} gives 10. A furthest value of 0 is ambiguous, as it stands
    // both for nothing completed and for level0 alone.
    const struct {
        std::vector<int> completed;
        std::vector<int> open;
        int furthest;
    } cases[] = {
        {{}, {}, 0},
        {{0}, {0}, 0},
        {{2}, {2}, 2},
        {{0, 1, 5, 9}, {0, 1, 5, 9}, 9},
        {{3, 10, 11}, {3, 10}, 10},
        {{11}, {}, 0},
    };
    for (const auto& c : cases) {
        MENU_VISIT(v, [&](engine::Store& s) {
            for (int k : c.completed) s.set_int("level" + std::to_string(k), 1);
            s.set_int("level4", 2);  // only a 1 counts
        });
        EXPECT_EQ(v.menu().levelButtons.size(), 11u);
        // Keys open their own button only, so gaps stay locked: {0, 1, 5, 9} must not open 2 to 4
        // or 6 to 8.
        EXPECT_EQ(open_entries(v), c.open);
        EXPECT_EQ(v.menu().unlocked_levels(), c.furthest);
        EXPECT_EQ(v.world.store().get_int("noOfunlocklevels"), c.furthest);
    }
}

TEST(LevelUnlock, TheButtonsCarryTheirLevelsAndEntryZeroIsLevelTwo) {
    MENU_VISIT(v, [](engine::Store& s) {
        for (int k = 0; k < 11; ++k) s.set_int("level" + std::to_string(k), 1);
    });
    open_levels(v);
    for (int level = 2; level <= 12; ++level) {
        // Entry 0 starts level 2 and entry 10 starts level 12. As key level0 belongs to level 1,
        // finishing a level opens the button of the one after it.
        engine::Button* b = v.menu().levelButtons[static_cast<std::size_t>(level - 2)].get();
        ASSERT_EQ(b->onClick.size(), 1u);
        EXPECT_EQ(b->onClick[0].method, "LevelSelectionPanel_Function");
        EXPECT_EQ(b->onClick[0].intArgument, level);
        EXPECT_EQ(b->game_object().name(), "Level" + std::to_string(level) + "Btn");
    }
}

TEST(LevelPages, ArrowsTurnOnePageASecondAndThePagesReallySlide) {
    MENU_VISIT(v);
    open_levels(v);
    levelslectionScript& p = pages(v);
    ASSERT_EQ(p.levelBtns.size(), 10u);
    auto page = [&](int i) { return p.levelBtns[static_cast<std::size_t>(i)].get(); };
    // Reads the page's horizontal offset: 0 is in front, negative is out to the left, positive is
    // out to the right.
    auto x = [&](int i) { return page(i)->game_object().get_component<engine::RectTransform>()->anchoredPosition.x; };
    EXPECT_EQ(p.buttonCount, 0);
    EXPECT_FALSE(v.clickable("LevelSelectionPanel/PreviousBtn"));
    EXPECT_FALSE(page(1)->game_object().active_self());

    ASSERT_TRUE(v.tap("LevelSelectionPanel/NextBtn"));
    ASSERT_TRUE(v.tap("LevelSelectionPanel/NextBtn"));  // within the second: ignored
    ASSERT_TRUE(v.tap("LevelSelectionPanel/PreviousBtn"));  // so is the other arrow
    EXPECT_EQ(p.buttonCount, 1);
    EXPECT_TRUE(page(1)->game_object().active_self());
    // Long enough for the slide to finish but still inside the one-second lock, which the further
    // 0.5 s below outlasts.
    v.seconds(0.6);
    EXPECT_EQ(page(0)->current_state_name(), "2");
    EXPECT_LT(x(0), -1000) << "the first page has slid out to the left";
    EXPECT_NEAR(x(1), 0, 1) << "the second has come in";
    v.seconds(0.5);
    EXPECT_FALSE(p.next_locked());

    ASSERT_TRUE(v.tap("LevelSelectionPanel/PreviousBtn"));
    // Waits out both the slide and the lock, so the loop below can tap at once.
    v.seconds(1.1);
    EXPECT_EQ(p.buttonCount, 0);
    EXPECT_FALSE(v.clickable("LevelSelectionPanel/PreviousBtn"));
    EXPECT_NEAR(x(0), 0, 1) << "back in front";
    EXPECT_GT(x(1), 1000) << "out to the right";
    EXPECT_EQ(page(0)->current_state_name(), "1");

    // Forward again over a page already visited, then on to the last page.
    for (int i = 1; i <= 9; ++i) {
        ASSERT_TRUE(v.tap("LevelSelectionPanel/NextBtn")) << "page " << i;
        // Comes to 63 frames, just over the lock. With a shorter wait the next tap would be
        // ignored and buttonCount would fall behind i.
        v.seconds(1.05);
        EXPECT_EQ(p.buttonCount, i);
        EXPECT_NEAR(x(i), 0, 1) << "page " << i << " in front";
        EXPECT_LT(x(i - 1), -1000) << "page " << i - 1 << " out to the left";
    }
    EXPECT_FALSE(v.clickable("LevelSelectionPanel/NextBtn"));
    // Page objects are named from 1 while buttonCount counts from 0, so index 9 is Page10.
    EXPECT_TRUE(v.shown("Canvas/LevelSelectionPanel/Pages/Page10/Level12Btn"));

    // Back to the garage and in again: page 0 alone, the previous arrow off, the next arrow on.
    ASSERT_TRUE(v.tap("LevelSelectionPanel/BackBtn"));
    EXPECT_EQ(v.panel_on_screen(), "CarSelectionPanel");
    EXPECT_EQ(v.truck_on_show(), "OliveTruck");
    EXPECT_TRUE(v.shown("garage"));
    ASSERT_TRUE(v.tap("CarSelectionPanel/PlayBtn"));
    EXPECT_EQ(p.buttonCount, 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(page(i)->game_object().active_self(), i == 0) << "page " << i;
    EXPECT_FALSE(v.clickable("LevelSelectionPanel/PreviousBtn"));
    EXPECT_TRUE(v.clickable("LevelSelectionPanel/NextBtn"));
    v.seconds(0.6);
    EXPECT_NEAR(x(0), 0, 1);
    // Page 1 left by the left side last time; shown anew it still comes in from the right.
    ASSERT_TRUE(v.tap("LevelSelectionPanel/NextBtn"));
    // Six frames are 0.1 s, early enough to catch the page on its way in. A slide from the left
    // would give a negative x here.
    v.frames(6);
    EXPECT_GT(x(1), 500);
    v.seconds(1);
    EXPECT_NEAR(x(1), 0, 1);
    EXPECT_EQ(page(1)->current_state_name(), "1");
}

TEST(LevelStrip, MovetoUnlockAimsATenthPerLevelAndTheStripStopsAtItsLastSlide) {
    // The target is (n + 1) / 10, so 9 gives 1.0 and 12 gives 1.3, while the strip itself stops at
    // 1.0. For 13 and -1 the target keeps its earlier value, the 0.5 set below.
    const struct {
        int n;
        float target;
        double settles_at;
    } cases[] = {{0, 0.1f, 0.1}, {1, 0.2f, 0.2}, {9, 1.0f, 1.0}, {10, 1.1f, 1.0}, {12, 1.3f, 1.0}, {13, 0.5f, 0.5},
                 {-1, 0.5f, 0.5}};
    for (const auto& c : cases) {
        MENU_VISIT(v);
        LevelStripSlider& s = strip(v);
        // Eleven slides leave ten gaps across the scroll range 0 to 1, which is where the step of
        // 0.1 per level comes from.
        EXPECT_EQ(s.slide_count(), 11);
        s.glideTarget = 0.5f;  // where an earlier call left it
        v.world.store().set_int("noOfunlocklevels", c.n);
        s.MovetoUnlock();
        EXPECT_TRUE(s.glide) << c.n;
        EXPECT_FLOAT_EQ(s.glideTarget, c.target) << c.n;
        v.seconds(2);
        EXPECT_NEAR(s.scroll_position(), c.settles_at, 1e-3) << c.n;
    }
}

TEST(LevelStrip, ThePlayButtonScrollsToTheFurthestLevelAndALevelChoiceStopsTheStrip) {
    MENU_VISIT(v, [](engine::Store& s) {
        s.set_int("level0", 1);
        s.set_int("level1", 1);
        s.set_int("level2", 1);
    });
    open_levels(v);
    LevelStripSlider& s = strip(v);
    v.seconds(2);
    // The highest key is level2, so the target is (2 + 1) / 10 = 0.3, and at 0.1 a slide that is
    // index 3.
    EXPECT_EQ(s.current_page(), 3) << "the slide of the furthest open level, level 4";
    // Level4Btn is on the second page, which has to be turned to first because a hidden button
    // refuses the tap.
    ASSERT_TRUE(v.tap("LevelSelectionPanel/NextBtn"));
    v.seconds(0.6);
    ASSERT_TRUE(v.tap("LevelSelectionPanel/Pages/Page2/Level4Btn"));
    EXPECT_FALSE(s.enabled());
    // The store receives the level number, 4, not the button's index, 2.
    EXPECT_EQ(v.world.store().get_int("Level"), 4);
}

TEST(LevelStrip, HhAdvancesTheStripNinePagesAFrameApart) {
    MENU_VISIT(v);
    LevelStripSlider& s = strip(v);
    v.menu().start_routine(v.menu().hh(&s.game_object()));
    EXPECT_FALSE(v.menu().hh_called());
    // One page per frame is the most this allows time for: a step that took two frames would leave
    // the strip short of page 9.
    v.frames(9);
    EXPECT_TRUE(v.menu().hh_called());
    EXPECT_EQ(s.current_page(), 9);
}

}  // namespace
}  // namespace convoy_test
