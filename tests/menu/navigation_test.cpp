// The menu from the keyboard and the game pad: the arrows and the d-pad move the focus between the
// shown buttons, Enter and pad A tap the focused one, Left and Right move a focused slider, pad B
// goes back; in a level the same keys leave the interface alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/interface_focus.h"
#include "tests/game/level_visit.h"
#include "tests/menu/menu_visit.h"

namespace convoy_test {
namespace {

void key(engine::World& w, const char* name) {
    w.input().set_key(name, true);
    w.frame(MenuVisit::kFrame);
    w.input().set_key(name, false);
    w.frame(MenuVisit::kFrame);
}

void pad(engine::World& w, const char* name) {
    w.input().set_button(name, true);
    w.frame(MenuVisit::kFrame);
    w.input().set_button(name, false);
    w.frame(MenuVisit::kFrame);
}

std::string focused(engine::World& w) {
    engine::GameObject* f = w.system<engine::InterfaceFocus>()->focused();
    return f ? f->name() : "";
}

TEST(MenuNavigation, ArrowsMoveTheFocusAndEnterTapsTheFocusedButton) {
    MENU_VISIT(v);
    v.seconds(1);
    EXPECT_EQ(focused(v.world), "") << "no frame until the keys are used";
    key(v.world, "Down");
    EXPECT_EQ(focused(v.world), "GarageBtn") << "the first arrow picks the first button";
    const struct {
        const char* key;
        const char* lands_on;
    } moves[] = {{"Down", "StoreBtn"}, {"Down", "ExitBtn"}, {"Up", "StoreBtn"}, {"Right", "SettingsBtn"}};
    for (const auto& m : moves) {
        key(v.world, m.key);
        EXPECT_EQ(focused(v.world), m.lands_on) << m.key;
    }
    key(v.world, "Return");
    EXPECT_EQ(v.panel_on_screen(), "settingPanel");
    EXPECT_FALSE(focused(v.world).empty()) << "the frame moves on to the new panel";
    // Onto the sound slider: Left takes a tenth off and stores it, as a drag would.
    for (int i = 0; i < 6 && focused(v.world) != "SoundSlider"; ++i) key(v.world, "Up");
    ASSERT_EQ(focused(v.world), "SoundSlider");
    key(v.world, "Left");
    EXPECT_FLOAT_EQ(v.world.store().get_float("Sound"), 0.9f);
    EXPECT_EQ(focused(v.world), "SoundSlider");
}

TEST(MenuNavigation, ThePadsDpadAndAWorkTheButtonsAndBGoesBack) {
    MENU_VISIT(v);
    pad(v.world, "Pad DpadDown");
    EXPECT_EQ(focused(v.world), "GarageBtn");
    pad(v.world, "Pad A");
    EXPECT_EQ(v.panel_on_screen(), "CarSelectionPanel");
    pad(v.world, "Pad B");
    EXPECT_EQ(v.panel_on_screen(), "mainMenuPanel") << "the garage's back button";
    pad(v.world, "Pad B");
    EXPECT_EQ(v.panel_on_screen(), "exitPanel") << "on the main menu, its exit button";
    pad(v.world, "Pad B");
    EXPECT_EQ(v.panel_on_screen(), "mainMenuPanel") << "the exit panel's no";
    EXPECT_FALSE(v.world.quit_requested());
}

TEST(MenuNavigation, InALevelTheArrowsDriveAndPickNothing) {
    LevelVisit v(1, 0);
    ASSERT_TRUE(v.status()) << v.status().message();
    key(v.world, "Down");
    key(v.world, "Left");
    EXPECT_EQ(focused(v.world), "");
}

}  // namespace
}  // namespace convoy_test
