// The on-screen controls under fingers and the mouse: which element a point hits (topmost wins,
// hidden elements and see-through images let it by, a locked button or a panel takes it), taps
// that land on release, fingers that each hold their own control, the wheel following a drag,
// and the steering method deciding which steering controls show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet/bullet_factory.h"
#include "engine/physics/physics_types.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit.h"
#include "engine/ui/ui_types.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_settings.h"
#include "engine/vehicle/vehicle_types.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::PedalKind;
using engine::Vec2;

constexpr Vec2 kScreen{1280, 720};

class OnScreenControls : public testing::Test {
protected:
    OnScreenControls() {
        EXPECT_TRUE(engine::install_physics(w, engine::make_bullet_backend()));
        engine::register_ui_types(w.types());
        EXPECT_TRUE(engine::install_vehicle(w));
        canvas = &w.create_object("Canvas");
        canvas->add_component<engine::Canvas>();
    }

    // An element at (x, y) from the bottom-left corner, in reference units (1:1 at 1280 x 720).
    GameObject& element(const std::string& name, double x, double y, double width, double height,
                        GameObject* parent = nullptr, bool raycast = true) {
        GameObject& o = w.create_object(name, parent ? parent : canvas);
        auto* rt = o.add_component<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {width, height};
        o.add_component<engine::Image>()->raycastTarget = raycast;
        return o;
    }

    GameObject& button(const std::string& name, double x, double y, double width, double height,
                       GameObject* parent = nullptr) {
        GameObject& o = element(name, x, y, width, height, parent);
        o.add_component<engine::Button>()->add_listener([this, name] { taps.push_back(name); });
        return o;
    }

    engine::PedalInput& pedal(const std::string& name, PedalKind kind, double x, double y) {
        GameObject& o = button(name, x, y, 100, 100);
        auto* p = o.add_component<engine::PedalInput>();
        p->pedal = kind;
        p->sensitivity = 1000;
        return *p;
    }

    GameObject* hit(double x, double y) { return engine::hit_interface(w, kScreen, {x, y}).handler; }

    void frame() { w.frame(1.0 / 60); }

    engine::World w;
    GameObject* canvas = nullptr;
    engine::PointerRouter router;
    std::vector<std::string> taps;
};

TEST_F(OnScreenControls, TheTopmostShownTargetTakesThePoint) {
    GameObject& under = button("Under", 100, 100, 200, 200);
    GameObject& over = button("Over", 150, 150, 100, 100);  // a later sibling draws on top
    GameObject& hidden = button("Hidden", 100, 100, 50, 50);
    hidden.set_active(false);
    GameObject& glass = element("Glass", 0, 0, 1280, 720, nullptr, false);  // a see-through fade
    GameObject& label_host = button("WithLabel", 600, 100, 200, 80);
    element("Label", 0, 0, 200, 80, &label_host);  // a child graphic answers for its button
    (void)glass;

    EXPECT_EQ(hit(120, 120), &under);
    EXPECT_EQ(hit(200, 200), &over);
    EXPECT_EQ(hit(110, 110), &under) << "a hidden button takes nothing";
    EXPECT_EQ(hit(650, 120), &label_host);
    EXPECT_EQ(hit(299.9, 299.9), &under);
    EXPECT_EQ(hit(300, 300), nullptr) << "edges are half-open";
    EXPECT_EQ(engine::hit_interface(w, kScreen, {900, 600}).target, nullptr) << "open ground is the game's";
}

TEST_F(OnScreenControls, LockedButtonsAndPanelsTakeTheTapButAnswerNothing) {
    button("Gear", 100, 100, 100, 100).get_component<engine::Button>()->interactable = false;
    button("Beneath", 400, 100, 100, 100);
    GameObject& panel = element("PausePanel", 0, 0, 1280, 720);
    button("Resume", 600, 300, 100, 100, &panel);

    const engine::UiHit locked = engine::hit_interface(w, kScreen, {650, 350});
    EXPECT_NE(locked.handler, nullptr);
    // Under the shown panel, a tap where a gameplay button lies reaches neither the button nor the game.
    for (Vec2 p : {Vec2{450, 150}, Vec2{150, 150}}) {
        EXPECT_TRUE(router.down(w, kScreen, 1, p));
        EXPECT_TRUE(router.up(w, kScreen, 1, p));
    }
    EXPECT_TRUE(taps.empty());
    panel.set_active(false);
    const engine::UiHit gear = engine::hit_interface(w, kScreen, {150, 150});
    EXPECT_NE(gear.target, nullptr);
    EXPECT_EQ(gear.handler, nullptr) << "a greyed button answers nothing";
    EXPECT_TRUE(router.down(w, kScreen, 1, {150, 150}));
    EXPECT_TRUE(router.up(w, kScreen, 1, {150, 150}));
    EXPECT_TRUE(taps.empty());
}

TEST_F(OnScreenControls, ATapLandsOnReleaseOverTheButtonItStartedOn) {
    button("Ok", 100, 100, 100, 100);
    button("Other", 300, 100, 100, 100);
    router.down(w, kScreen, 7, {150, 150});
    router.move(w, kScreen, 7, {160, 160});
    EXPECT_TRUE(taps.empty()) << "nothing before the release";
    router.up(w, kScreen, 7, {160, 160});
    EXPECT_EQ(taps, std::vector<std::string>{"Ok"});
    // Slid off onto another button: no tap anywhere.
    router.down(w, kScreen, 7, {150, 150});
    router.move(w, kScreen, 7, {350, 150});
    router.up(w, kScreen, 7, {350, 150});
    EXPECT_EQ(taps, std::vector<std::string>{"Ok"});
    // Events away from the interface go to the game.
    EXPECT_FALSE(router.down(w, kScreen, 8, {900, 600}));
    EXPECT_FALSE(router.move(w, kScreen, 8, {910, 600}));
    EXPECT_FALSE(router.up(w, kScreen, 8, {910, 600}));
}

TEST_F(OnScreenControls, EachFingerHoldsItsOwnPedalUntilItLifts) {
    engine::PedalInput& gas = pedal("Gas", PedalKind::Throttle, 1000, 50);
    engine::PedalInput& left = pedal("SteerLeft", PedalKind::SteerLeft, 50, 50);
    router.down(w, kScreen, 1, {1050, 100});
    router.down(w, kScreen, 2, {100, 100});
    frame();
    EXPECT_EQ(gas.input(), 1.0);
    EXPECT_EQ(left.input(), 1.0);
    EXPECT_TRUE(router.held(gas.game_object()));
    // The steering finger slides off its arrow: the arrow stays held until it lifts.
    router.move(w, kScreen, 2, {400, 400});
    frame();
    EXPECT_EQ(left.input(), 1.0);
    router.up(w, kScreen, 2, {400, 400});
    frame();
    EXPECT_EQ(left.input(), 0.0);
    EXPECT_EQ(gas.input(), 1.0);
    router.release_all();
    frame();
    EXPECT_EQ(gas.input(), 0.0);
}

TEST_F(OnScreenControls, ALockedPedalIsNotPressedAndALiftAlwaysReleases) {
    engine::PedalInput& gas = pedal("Gas", PedalKind::Throttle, 1000, 50);
    auto* gas_button = gas.game_object().get_component<engine::Button>();
    gas_button->interactable = false;
    gas.set_enabled(false);
    router.down(w, kScreen, 1, {1050, 100});
    EXPECT_EQ(gas.target(), 0.0);
    router.up(w, kScreen, 1, {1050, 100});

    // Locked while the finger is down: the lift still lets go, so it is not stuck on when opened.
    gas_button->interactable = true;
    gas.set_enabled(true);
    router.down(w, kScreen, 1, {1050, 100});
    EXPECT_EQ(gas.target(), 1.0);
    gas.set_enabled(false);
    router.up(w, kScreen, 1, {1050, 100});
    gas.set_enabled(true);
    frame();
    EXPECT_EQ(gas.input(), 0.0);
}

TEST_F(OnScreenControls, TheWheelFollowsTheDragAroundItsCentre) {
    GameObject& o = element("SteeringWheel", 0, 0, 200, 200);  // centre (100, 100)
    auto* wheel = o.add_component<engine::SteeringWheel>();
    router.down(w, kScreen, 3, {100, 190});   // grab the top
    router.move(w, kScreen, 3, {190, 100});   // a quarter turn clockwise
    EXPECT_NEAR(wheel->angle(), 90, 1e-6);
    router.move(w, kScreen, 3, {100, 10});    // on to the bottom
    router.move(w, kScreen, 3, {10, 100});    // and round to the left: 270, full lock
    EXPECT_NEAR(wheel->angle(), 270, 1e-6);
    router.move(w, kScreen, 3, {100, 190});   // past the lock it stays there
    EXPECT_NEAR(wheel->angle(), 270, 1e-6);
    EXPECT_TRUE(wheel->held());
    router.up(w, kScreen, 3, {100, 190});
    EXPECT_FALSE(wheel->held());
}

TEST_F(OnScreenControls, TheSteeringMethodDecidesWhichSteeringControlsShow) {
    GameObject& panel = element("GamePlayPanel", 0, 0, 1280, 720);
    GameObject& wheel = element("SteeringWheel", 0, 0, 200, 200, &panel);
    wheel.add_component<engine::SteeringWheel>();
    GameObject& left = element("SteerLeft", 300, 0, 100, 100, &panel);
    left.add_component<engine::PedalInput>()->pedal = PedalKind::SteerLeft;
    GameObject& right = element("SteerRight", 400, 0, 100, 100, &panel);
    right.add_component<engine::PedalInput>()->pedal = PedalKind::SteerRight;
    GameObject& gas = element("Gas", 1000, 0, 100, 100, &panel);
    gas.add_component<engine::PedalInput>()->pedal = PedalKind::Throttle;
    // A rig's own wheel, outside the canvas, is not the interface's.
    GameObject& rig = w.create_object("Rig");
    rig.add_component<engine::SteeringWheel>();
    panel.set_active(false);  // the panel still hidden when the method is chosen

    engine::VehicleSettings& settings = *engine::vehicle_settings(w);
    const struct {
        bool wheel_switch, tilt_switch;
        bool wheel_shows, arrows_show;
    } cases[] = {{false, false, false, true}, {true, false, true, false}, {false, true, false, false},
                 {true, true, true, false}, {false, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wheel_switch) + " " + std::to_string(c.tilt_switch));
        settings.set_use_steering_wheel_for_steering(c.wheel_switch);
        settings.set_use_accelerometer_for_steering(c.tilt_switch);
        frame();
        EXPECT_EQ(wheel.active_self(), c.wheel_shows);
        EXPECT_EQ(left.active_self(), c.arrows_show);
        EXPECT_EQ(right.active_self(), c.arrows_show);
        EXPECT_TRUE(gas.active_self());
        EXPECT_TRUE(rig.active_self());
    }
    // Between changes, what the level does with the controls is left alone.
    gas.set_active(false);
    frame();
    EXPECT_FALSE(gas.active_self());
}

}  // namespace
}  // namespace convoy_test
