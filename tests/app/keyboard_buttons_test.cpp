// Keys and game pad buttons to on-screen buttons: each key taps its gameplay button through Button::click, a locked
// or hidden button stays untouched, Escape resumes on the pause panel, Enter takes the shown
// panel's primary button. A world set up as the game sets it up, with a small canvas in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/vehicle/pedal_input.h"
#include "game/level_link/scene_names.h"

namespace convoy_test {
namespace {

using namespace scene_names;

// The buttons SetUp() makes under the gameplay panel. The key cases below expect taps from all
// ten, so a name dropped here leaves its case with an empty tap list.
constexpr const char* kGameplayButtons[] = {"StartBtn", kGearButton, kCameraButton, "HornBtn", "LeftIndicatorBtn",
                                             "RightIndicatorBtn", "PauseBtn", "HeadlightsBtn", "WiperBtn", "RadioBtn"};

class KeyboardButtonsTest : public testing::Test {
protected:
    // Builds one shown panel and five hidden ones. The hidden state matters: Escape must reach
    // PauseBtn while PausePanel is off, and Return must find no primary button until a test shows
    // a panel.
    void SetUp() override {
        ASSERT_TRUE(app::install_engine(world));
        canvas = &world.create_object(kCanvas);
        canvas->add_component<engine::Canvas>();
        gameplay = &world.create_object(kGamePlayPanel, canvas);
        for (const char* name : kGameplayButtons) add_button(*gameplay, name);
        pause_panel = &world.create_object("PausePanel", canvas);
        add_button(*pause_panel, "ResumeBtn");
        pause_panel->set_active(false);
        intro = &world.create_object("IntroductionPanel", canvas);
        add_button(*intro, "ContinueBtn");
        intro->set_active(false);
        info = &world.create_object("infoPanel2", canvas);
        add_button(*info, "OkBtn");
        info->set_active(false);
        controls = &world.create_object("controlsPanel", canvas);
        add_button(*controls, "SteeringWheelBtn");
        add_button(*controls, "ArrowsBtn");
        controls->set_active(false);
        failed = &world.create_object("levelFailedPanel", canvas);
        add_button(*failed, "MenuBtn");
        add_button(*failed, "RetryBtn");
        failed->set_active(false);
        // A frame runs on the finished canvas before the test begins, and the list is cleared
        // after it, so a test counts just the taps it causes itself.
        world.frame(1.0 / 60);
        taps.clear();
    }

    void add_button(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& o = world.create_object(name, &parent);
        // The listener runs long after this call returns, so it holds its own copy of the name; a
        // captured reference could outlive the string it refers to.
        o.add_component<engine::Button>()->add_listener([this, name] { taps.push_back(name); });
    }

    // The path starts below the canvas, as in "GamePlayPanel/StartBtn", and must name an existing
    // object, because the lookup is dereferenced at once.
    engine::Button* button(const std::string& path) {
        return canvas->find_child(path)->get_component<engine::Button>();
    }

    // One key press and release, a frame each, as the window's event pump delivers them.
    void press(const std::string& key) {
        // The frame between the two key changes lets the world see the key down; set and released
        // without it, the press would be over before a frame ran. The last frame lets the release
        // be seen, so the same key can be pressed again.
        world.input().set_key(key, true);
        world.frame(1.0 / 60);
        world.input().set_key(key, false);
        world.frame(1.0 / 60);
    }

    engine::World world;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* gameplay = nullptr;
    engine::GameObject* controls = nullptr;
    engine::GameObject* failed = nullptr;
    engine::GameObject* pause_panel = nullptr;
    engine::GameObject* intro = nullptr;
    engine::GameObject* info = nullptr;
    std::vector<std::string> taps;
};

// Twelve keys cover ten buttons, since P, Escape and AC Back share PauseBtn. Comparing the whole
// list catches a second tap as well as a tap on another button.
TEST_F(KeyboardButtonsTest, EachKeyTapsItsButtonOnceAPress) {
    const struct {
        const char* key;
        const char* button;
    } cases[] = {{"E", "StartBtn"}, {"G", kGearButton}, {"C", kCameraButton}, {"H", "HornBtn"},
                 {"Q", "LeftIndicatorBtn"}, {"R", "RightIndicatorBtn"}, {"P", "PauseBtn"}, {"Escape", "PauseBtn"},
                 {"AC Back", "PauseBtn"}, {"L", "HeadlightsBtn"}, {"V", "WiperBtn"}, {"T", "RadioBtn"}};
    for (const auto& c : cases) {
        taps.clear();
        world.input().set_key(c.key, true);
        // Held over several frames, it is still one tap.
        for (int i = 0; i < 3; ++i) world.frame(1.0 / 60);
        // The list is compared only after the release frame, so a tap made on letting go would
        // count as an extra one.
        world.input().set_key(c.key, false);
        world.frame(1.0 / 60);
        EXPECT_EQ(taps, std::vector<std::string>{c.button}) << c.key;
    }
}

// Blocks a tap in three ways: a button that is not interactable, a button whose own object is off,
// and a button whose parent panel is off. The list is never cleared in between, so the one check
// at the end covers every press.
TEST_F(KeyboardButtonsTest, LockedOrHiddenButtonsStayLockedFromTheKeyboard) {
    button(kGearButtonPath)->interactable = false;
    press("G");
    canvas->find_child("GamePlayPanel/StartBtn")->set_active(false);
    press("E");
    gameplay->set_active(false);
    press("P");
    press("Return");  // no panel with a primary button shows
    EXPECT_TRUE(taps.empty());
}

// The gameplay panel stays active here, so PauseBtn could still be tapped; the shown pause panel
// has to win, and Escape must not tap both.
TEST_F(KeyboardButtonsTest, EscapeResumesOnThePausePanel) {
    pause_panel->set_active(true);
    press("Escape");
    EXPECT_EQ(taps, std::vector<std::string>{"ResumeBtn"});
}

// One panel is shown at a time, and the taps build up across the five presses, so the final list
// checks the order and that each press tapped once. Both Return and Keypad Enter are tried.
TEST_F(KeyboardButtonsTest, EnterTakesTheShownPanelsPrimaryButton) {
    intro->set_active(true);
    press("Return");
    intro->set_active(false);
    info->set_active(true);
    press("Keypad Enter");
    info->set_active(false);
    pause_panel->set_active(true);
    press("Return");
    pause_panel->set_active(false);
    // A keyboard player steers with the arrows, and tries a failed level again.
    controls->set_active(true);
    // ArrowsBtn and RetryBtn were each added second to their panel, so taking a panel's first
    // button would give SteeringWheelBtn and MenuBtn instead.
    press("Return");
    controls->set_active(false);
    failed->set_active(true);
    press("Return");
    EXPECT_EQ(taps, (std::vector<std::string>{"ContinueBtn", "OkBtn", "ResumeBtn", "ArrowsBtn", "RetryBtn"}));
}

TEST_F(KeyboardButtonsTest, PadButtonsTapTheirButtonsAndTheTriggersAndStickHoldThePedals) {
    const struct {
        const char* pad;
        const char* button;
    } cases[] = {{"Pad A", "StartBtn"}, {"Pad X", kGearButton}, {"Pad Y", kCameraButton}, {"Pad Start", "PauseBtn"}};
    for (const auto& c : cases) {
        taps.clear();
        world.input().set_button(c.pad, true);
        for (int i = 0; i < 3; ++i) world.frame(1.0 / 60);
        world.input().set_button(c.pad, false);
        world.frame(1.0 / 60);
        EXPECT_EQ(taps, std::vector<std::string>{c.button}) << c.pad;
    }

    // Makes a pedal under the active gameplay panel. The frames above have already run by then, so
    // the input has to reach pedals that appear later.
    auto pedal = [&](const char* name, engine::PedalKind kind) {
        engine::GameObject& o = world.create_object(name, gameplay);
        auto* p = o.add_component<engine::PedalInput>();
        p->pedal = kind;
        return p;
    };
    engine::PedalInput* gas = pedal(kGasPedal, engine::PedalKind::Throttle);
    engine::PedalInput* brake = pedal(kBrakePedal, engine::PedalKind::Brake);
    engine::PedalInput* left = pedal("SteerLeft", engine::PedalKind::SteerLeft);
    engine::PedalInput* handbrake = pedal("Handbrake", engine::PedalKind::Handbrake);
    world.input().set_axis("Pad RightTrigger", 0.5);
    world.input().set_axis("Pad LeftTrigger", 0.25);
    world.input().set_axis("Pad LeftX", -1);
    world.input().set_button("Pad B", true);
    world.frame(1.0 / 60);
    // Exact comparison works because 0.5 and 0.25 have exact binary forms. The stick's -1 must
    // arrive at the left pedal as a positive 1.0, and the plain button as a full 1.0.
    EXPECT_EQ(gas->target(), 0.5);
    EXPECT_EQ(brake->target(), 0.25);
    EXPECT_EQ(left->target(), 1.0);
    EXPECT_EQ(handbrake->target(), 1.0);
    // A stick resting just off centre reads as centred.
    world.input().set_axis("Pad LeftX", -0.1);
    world.frame(1.0 / 60);
    EXPECT_EQ(left->target(), 0.0);
    // A pad held still leaves the keyboard's press alone.
    world.input().set_key("Up", true);
    // The right trigger still stands at 0.5 from above. Over three frames the unchanged pad value
    // must not pull the pedal back from the key's 1.0.
    for (int i = 0; i < 3; ++i) world.frame(1.0 / 60);
    EXPECT_EQ(gas->target(), 1.0);
}

}  // namespace
}  // namespace convoy_test
