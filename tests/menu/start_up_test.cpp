// The menu scene's start and its way around: the first run's settings, a later start restoring
// them, the return into the garage after a level, the back key, the exit, the settings panel and
// the hand-over to a level behind the loading panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/ui/load_progress.h"
#include "app/platform_system.h"
#include "game/progress/progress.h"
#include "tests/menu/menu_visit.h"

namespace convoy_test {
namespace {

double listener_volume(engine::World& w) { return w.system<engine::AudioSystem>()->listener_volume(); }

// Hands out the platform's own list by reference, in the order the links were opened, so it can be
// compared after a row of taps.
const std::vector<std::string>& opened_links(engine::World& w) {
    return w.system<app::PlatformSystem>()->platform().opened_links();
}

// No store set-up is passed here, unlike in the tests of a later start, so the values read below
// are the ones the menu writes itself.
TEST(MenuStart, TheFirstRunWritesTheFourSettingsAndShowsTheMainMenu) {
    MENU_VISIT(v);
    engine::Store& store = v.world.store();
    // The stored type is checked as well as the value, so that Sound is known to be written as a
    // float and not just read as one.
    EXPECT_EQ(store.type_of("Sound"), engine::Store::Type::Float);
    EXPECT_EQ(store.get_float("Sound"), 1.0f);
    EXPECT_EQ(store.get_float("Music"), 1.0f);
    EXPECT_EQ(store.get_float("Sensitivity"), 0.5f);
    EXPECT_EQ(store.get_int("Color"), 2);
    EXPECT_EQ(store.get_int("noOfunlocklevels"), 0);
    EXPECT_EQ(v.panel_on_screen(), "mainMenuPanel");
    EXPECT_EQ(v.text("CashBar/CashText"), "0");
    EXPECT_EQ(v.slider("settingPanel/SensitivitySlider")->value(), 0.5);
    // The steering wheel is the first control method; the scene's tilt colour is the highlight.
    EXPECT_EQ(v.image("settingPanel/SteeringBtn")->color, v.menu().active_color());
    // Color 2 lights the steering button alone; the other two must show the inactive colour, or
    // the player would see more than one method chosen.
    EXPECT_EQ(v.image("settingPanel/TiltBtn")->color, v.menu().inactive_color());
    EXPECT_EQ(v.image("settingPanel/ButtonsBtn")->color, v.menu().inactive_color());
    EXPECT_NE(v.menu().active_color(), v.menu().inactive_color());
    // The mask lifts and hands the side-menu button over by its animation's events.
    EXPECT_TRUE(v.shown("Canvas/maskPanel"));
    // While the mask is up the side-menu button must refuse taps. It is handed over during the
    // second of frames below, so tests that tap it early in the menu need to wait first.
    EXPECT_FALSE(v.clickable("mainMenuPanel/SideMenuBtn"));
    v.seconds(1);
    EXPECT_FALSE(v.shown("Canvas/maskPanel"));
    EXPECT_TRUE(v.clickable("mainMenuPanel/SideMenuBtn"));
}

// The lambda fills the store before the menu starts, so the start finds saved values that differ
// from the first run's: Music 0.25 rather than 1, Color 3 rather than 2.
TEST(MenuStart, ALaterStartRestoresTheSavedSettingsAndTheTimeScale) {
    MENU_VISIT(v, [](engine::Store& s) {
        s.set_float("Sound", 0);
        s.set_float("Music", 0.25f);
        s.set_float("Sensitivity", 0.8f);
        s.set_int("Color", 3);
        s.set_int("Cash", 1234);
    });
    EXPECT_EQ(v.world.time().time_scale(), 1);
    EXPECT_EQ(listener_volume(v.world), 0) << "a silent player stays silent";
    EXPECT_EQ(v.slider("settingPanel/SoundSlider")->value(), 0);
    EXPECT_FLOAT_EQ(v.slider("settingPanel/MusicSlider")->value(), 0.25);
    EXPECT_FLOAT_EQ(v.slider("settingPanel/SensitivitySlider")->value(), 0.8);
    EXPECT_EQ(v.image("settingPanel/ButtonsBtn")->color, v.menu().active_color());
    EXPECT_EQ(v.image("settingPanel/SteeringBtn")->color, v.menu().inactive_color());
    EXPECT_EQ(v.text("CashBar/CashText"), "1234");
    // A saved 0 is a real setting and not a missing one. If the start took it for a first run,
    // Sound would be back at 1 here.
    EXPECT_EQ(v.world.store().get_float("Sound"), 0.0f);
}

TEST(MenuSettings, SlidersAndControlButtonsStoreAtOnceAndOnlyCloseClicks) {
    MENU_VISIT(v);
    ASSERT_TRUE(v.tap("mainMenuPanel/SettingsBtn"));
    EXPECT_EQ(v.panel_on_screen(), "settingPanel");
    // Setting the slider's value is enough to change the volume and the store; the panel is not
    // closed in between, so nothing may wait for the close button.
    v.slider("settingPanel/SoundSlider")->set_value(0);
    EXPECT_EQ(listener_volume(v.world), 0);
    EXPECT_EQ(v.world.store().get_float("Sound"), 0.0f);
    v.slider("settingPanel/SensitivitySlider")->set_value(0.9);
    EXPECT_FLOAT_EQ(v.world.store().get_float("Sensitivity"), 0.9f);
    // SteeringBtn comes last because Color is already 2 on a first run: tapped after ButtonsBtn it
    // has to change the stored value from 3 back to 2, so the check can't pass by doing nothing.
    const struct {
        const char* button;
        int color;
    } choices[] = {{"TiltBtn", 1}, {"ButtonsBtn", 3}, {"SteeringBtn", 2}};
    for (const auto& c : choices) {
        ASSERT_TRUE(v.tap(std::string("settingPanel/") + c.button));
        EXPECT_EQ(v.world.store().get_int("Color"), c.color);
        // All three buttons are looked at after each tap, so the test also fails when the former
        // choice keeps its highlight.
        for (const char* b : {"TiltBtn", "SteeringBtn", "ButtonsBtn"}) {
            const bool chosen = std::string(b) == c.button;
            EXPECT_EQ(v.image(std::string("settingPanel/") + b)->color,
                      chosen ? v.menu().active_color() : v.menu().inactive_color()) << c.button << " chosen, " << b;
        }
    }
    ASSERT_TRUE(v.tap("settingPanel/CloseBtn"));
    EXPECT_EQ(v.panel_on_screen(), "mainMenuPanel");
}

TEST(MenuStart, PanelCarSelectionOpensTheGarageOnceOnSlotZero) {
    MENU_VISIT(v, [](engine::Store& s) { s.set_string("Panel", "carSelection"); });
    EXPECT_EQ(v.panel_on_screen(), "CarSelectionPanel");
    EXPECT_TRUE(v.shown("garage"));
    EXPECT_EQ(v.truck_on_show(), "OliveTruck");
    EXPECT_EQ(v.menu().current_slot(), 0);
    EXPECT_TRUE(v.shown("Canvas/CarSelectionPanel/PlayBtn"));
    EXPECT_FALSE(v.shown("Canvas/CarSelectionPanel/BuyBtn"));
    EXPECT_EQ(v.world.store().get_string("Panel"), "");
    // The key itself stays in the store after the start has acted on it; the request is used up
    // through its value, not by deleting the key.
    EXPECT_TRUE(v.world.store().has_key("Panel"));

    MENU_VISIT(again, [](engine::Store& s) { s.set_string("Panel", ""); });
    EXPECT_EQ(again.panel_on_screen(), "mainMenuPanel");
    EXPECT_FALSE(again.shown("garage"));
}

TEST(MenuBackKey, OpensTheExitConfirmationFromTheMainMenuOnly) {
    MENU_VISIT(v);
    // Holds the key for one frame and releases it for another, so that each call is a fresh press,
    // even when the same key comes twice in a row as Escape does below.
    auto press = [&](const char* key) {
        v.world.input().set_key(key, true);
        v.frames(1);
        v.world.input().set_key(key, false);
        v.frames(1);
    };
    ASSERT_TRUE(v.tap("mainMenuPanel/SettingsBtn"));
    press("Escape");
    EXPECT_EQ(v.panel_on_screen(), "settingPanel") << "no back key on the settings";
    ASSERT_TRUE(v.tap("settingPanel/CloseBtn"));
    ASSERT_TRUE(v.tap("mainMenuPanel/GarageBtn"));
    press("AC Back");
    EXPECT_EQ(v.panel_on_screen(), "CarSelectionPanel") << "nor in the garage";
    ASSERT_TRUE(v.tap("CarSelectionPanel/BackBtn"));
    press("Escape");
    EXPECT_EQ(v.panel_on_screen(), "exitPanel");
    press("Escape");
    EXPECT_EQ(v.panel_on_screen(), "exitPanel") << "nor on the exit confirmation itself";
    // The exit panel's function is called directly with a code that neither button's outcome may
    // follow from: the panel stays, and the quit check further down shows that no quit was
    // requested.
    v.menu().ExitPanel_Function(3);
    EXPECT_EQ(v.panel_on_screen(), "exitPanel");
    ASSERT_TRUE(v.tap("exitPanel/NoBtn"));
    EXPECT_EQ(v.panel_on_screen(), "mainMenuPanel");
    // Checked after the whole round of back keys and the No button, so none of them may have asked
    // to quit; only then is Yes tapped to show that the request does get through.
    EXPECT_FALSE(v.world.quit_requested());
    ASSERT_TRUE(v.tap("mainMenuPanel/ExitBtn"));
    ASSERT_TRUE(v.tap("exitPanel/YesBtn"));
    EXPECT_TRUE(v.world.quit_requested());
}

TEST(MenuLinks, TheStoreDeveloperAndPrivacyButtonsOpenTheLinksFile) {
    MENU_VISIT(v);
    // The side-menu button takes no taps until the mask has lifted, so the menu gets a second
    // before the taps start.
    v.seconds(1);
    ASSERT_TRUE(v.tap("mainMenuPanel/StoreBtn"));
    // Code 3, called directly, must open the same link as the StoreBtn tap above; that is why the
    // expected list begins with the same link twice.
    v.menu().MainMenuPanel_Function(3);
    ASSERT_TRUE(v.tap("mainMenuPanel/SideMenuBtn"));
    // Gives the side menu's animation time to run before its own buttons are tapped.
    v.seconds(0.5);
    ASSERT_TRUE(v.tap("mainMenuPanel/SideMenu/MoreGamesBtn"));
    ASSERT_TRUE(v.tap("mainMenuPanel/SideMenu/PrivacyBtn"));
    // The whole list is compared, so a missing link, an extra one or a different order fails, not
    // just a wrong address.
    const std::vector<std::string> expected = {
        "market://details?id=com.convoy.trucks", "market://details?id=com.convoy.trucks",
        "market://search?q=pub:Convoy+Games", "https://convoy-games.example/privacy"};
    EXPECT_EQ(opened_links(v.world), expected);
}

TEST(MenuSideMenu, CodeSevenFlipsBothAnimatorsAndTwiceRestoresThem) {
    MENU_VISIT(v);
    engine::Animator* side = v.menu().anim.get();
    engine::Animator* settings = v.menu().settingBtnAnim.get();
    ASSERT_TRUE(side && settings);
    // Each call with code 7 inverts the bool of both animators, so two calls cancel out. The half
    // second after the first lets the side menu's animator reach its Shown state.
    v.menu().MainMenuPanel_Function(7);
    EXPECT_TRUE(side->get_bool("x"));
    EXPECT_TRUE(settings->get_bool("x"));
    v.seconds(0.5);
    EXPECT_EQ(side->current_state_name(), "Shown");
    v.menu().MainMenuPanel_Function(7);
    EXPECT_FALSE(side->get_bool("x"));
    EXPECT_FALSE(settings->get_bool("x"));
    EXPECT_EQ(v.panel_on_screen(), "mainMenuPanel");
}

TEST(MenuShare, TheSideMenuOpensTheSharePanelAndOnlyItsCloseCodeReturns) {
    MENU_VISIT(v);
    ASSERT_TRUE(v.tap("mainMenuPanel/SideMenu/ShareBtn"));
    EXPECT_TRUE(v.shown("Canvas/sharePanel"));
    EXPECT_FALSE(v.shown("Canvas/mainMenuPanel"));
    // Code 2 is not the close code, so the share panel must stay; the close button afterwards
    // brings the main menu back.
    v.menu().SharePanel_Function(2);
    EXPECT_TRUE(v.shown("Canvas/sharePanel"));
    ASSERT_TRUE(v.tap("sharePanel/CloseBtn"));
    EXPECT_FALSE(v.shown("Canvas/sharePanel"));
    EXPECT_EQ(v.panel_on_screen(), "mainMenuPanel");
}

TEST(MenuHandOver, ALevelButtonStoresTheLevelAndLoadsTheGameplaySceneBehindTheLoadingPanel) {
    MENU_VISIT(v);
    ASSERT_TRUE(v.tap("mainMenuPanel/GarageBtn"));
    ASSERT_TRUE(v.tap("CarSelectionPanel/PlayBtn"));
    EXPECT_EQ(v.panel_on_screen(), "LevelSelectionPanel");
    // The tap helper returns false when the button does not take the tap, which is how a locked
    // level shows here.
    EXPECT_FALSE(v.tap("LevelSelectionPanel/Pages/Page1/Level2Btn")) << "locked on a fresh game";
    ASSERT_TRUE(v.tap("LevelSelectionPanel/Pages/Page1/Level1Btn"));
    // Level and truck have to be in the store before the scene changes, as the gameplay scene is a
    // different one and the choice travels through the store.
    EXPECT_EQ(v.world.store().get_int("Level"), 1);
    EXPECT_EQ(v.world.store().get_int("currentSelectedCar"), 0);
    EXPECT_FALSE(v.shown("Canvas/LevelSelectionPanel")) << "hidden at once: no second tap";
    EXPECT_TRUE(v.shown("Canvas/loadingPanel"));
    EXPECT_TRUE(v.object("Canvas/loadingPanel/LoadingBar")->get_component<engine::LoadProgress>());
    // Runs up to ten frames and returns the number of the frame after which the scene with build
    // index 1 is current, so a switch in the third frame gives 3. It gives -1 if none came, which
    // fails the check below with the world's failure text.
    const int frames_to_switch = [&] {
        for (int i = 1; i <= 10; ++i) {
            v.frames(1);
            if (v.world.scene().build_index() == 1) return i;
        }
        return -1;
    }();
    EXPECT_GT(frames_to_switch, 0) << v.world.failure();
    EXPECT_EQ(v.world.scene().name(), "gameplay");
}

}  // namespace
}  // namespace convoy_test
