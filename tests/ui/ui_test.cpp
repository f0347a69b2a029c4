// The interface model: gauges that land exactly on their ends, taps and slides that run their
// scene bindings only when a player could make them, bad bindings that stop a scene load, and
// element rectangles on screens of different sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_loader.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_types.h"

namespace convoy_test {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Slider;
using engine::World;

// Writes every call it receives, one operation per argument kind.
class Recorder : public engine::Component {
    // The macro declares the reflect function that is defined below the class.
    CONVOY_COMPONENT(Recorder)

public:
    // Entries stay in order of arrival, so comparing the whole list checks order and count as well
    // as arguments.
    std::vector<std::string> calls;

    void Ping() { calls.push_back("ping"); }
    void Code(int c) { calls.push_back("code " + std::to_string(c)); }
    void Speed(float s) { calls.push_back("speed " + engine::format_number(s)); }
    void Say(std::string s) { calls.push_back("say " + s); }
    // A null object is written as "pick null", so a binding without an object still leaves a trace
    // to compare.
    void Pick(GameObject* o) { calls.push_back("pick " + (o ? o->name() : std::string("null"))); }
};

// These strings are what a scene's "method" entry is matched against. A name left out here, such
// as "Explode", makes the load fail.
void Recorder::reflect(engine::TypeBuilder<Recorder>& t) {
    t.op("Ping", &Recorder::Ping);
    t.op("Code", &Recorder::Code);
    t.op("Speed", &Recorder::Speed);
    t.op("Say", &Recorder::Say);
    t.op("Pick", &Recorder::Pick);
}

class UiWorld : public testing::Test {
protected:
    // The loader finds component types by name in the world's registry, so both registrations have
    // to come before any load.
    UiWorld() {
        engine::register_ui_types(w.types());
        w.types().add<Recorder>();
    }

    // The scene is filled while still detached and handed to the world only if loading succeeded,
    // so a failed load leaves the current scene in place. The name "test.json" is what error
    // messages start with.
    engine::Status load(const std::string& text) {
        auto scene = std::make_unique<engine::Scene>(w, "t", 0);
        engine::SceneLoader loader(w);
        engine::Status s = loader.load_text(text, "test.json", *scene);
        if (s) w.switch_to(std::move(scene));
        return s;
    }

    // The runner's and a script's way of writing a field: text, then the field's hook.
    void write_field(engine::Component& c, const std::string& name, const std::string& text) {
        // A failed ASSERT leaves this helper alone, not the calling test, which goes on to its own
        // checks.
        const engine::Field* f = c.type_info().field(name);
        ASSERT_NE(f, nullptr) << name;
        // The tests write plain numbers through this helper, so no text needs a path looked up;
        // one that did would get an error instead of an object.
        struct NoPaths final : engine::RefResolver {
            explicit NoPaths(World& world) : m_world(world) {}
            GameObject* resolve_object(std::string_view, std::string& error) override {
                error = "no paths here";
                return nullptr;
            }
            World& world() override { return m_world; }
            World& m_world;
        } resolver(w);
        // The text goes straight to the member's address, past any setter. Clamping is therefore
        // left to the hook that follows: "7" is stored in fillAmount as 7 and reads back as 1
        // after it.
        ASSERT_TRUE(f->type->from_text(text, f->access(&c), resolver));
        // A field may have no hook, in which case the stored value simply stands.
        if (f->changed) f->changed(&c);
    }

    template <class T>
    T& at(const std::string& path) {
        GameObject* o = w.scene().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->get_component<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    // Returns the live list by reference, so a test can clear it between steps. The loaded scene
    // needs a root object "Target" with a Recorder.
    std::vector<std::string>& calls() { return at<Recorder>("Target").calls; }

    World w;
};

// ---- gauges ----

TEST_F(UiWorld, FillStaysWithinZeroAndOneAndLandsExactlyOnTheEnds) {
    Image& img = *w.create_object("Gauge").add_component<Image>();

    img.set_fill(0);
    // Neither 0.02 nor most of the partial sums has an exact binary form, so fifty steps need not
    // add up to exactly 1. The comparison is exact, which makes the gauge itself responsible for
    // landing on the end.
    for (int i = 0; i < 50; ++i) img.add_fill(0.02);
    EXPECT_EQ(img.fill(), 1.0);
    for (int i = 0; i < 50; ++i) img.add_fill(-0.02);
    EXPECT_EQ(img.fill(), 0.0);

    // Ten steps of 0.1 fall short of 1 by an ulp; the gauge still reads full.
    for (int i = 0; i < 10; ++i) img.add_fill(0.1);
    EXPECT_EQ(img.fill(), 1.0);

    // 0.9 + 0.5 is 1.4, well past the end, so this checks the clamp rather than the rounding near
    // it.
    img.set_fill(0.9);
    img.add_fill(0.5);
    EXPECT_EQ(img.fill(), 1.0);
    img.set_fill(-0.5);
    EXPECT_EQ(img.fill(), 0.0);
    // A value between the ends passes through unchanged: the snapping must not touch 0.25.
    img.set_fill(0.25);
    EXPECT_EQ(img.fill(), 0.25);
}

// Neither route goes through a set_fill call in the test: the loader and the text write reach the
// field by its reflected name, and the limits have to hold there too.
TEST_F(UiWorld, FillWrittenByASceneOrTheRunnerIsClamped) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Over", "components": [{"type": "Image", "fillAmount": 1.5, "sprite": "bar"}]},
        {"name": "Under", "components": [{"type": "Image", "fillAmount": -2}]}
    ]})"));
    EXPECT_EQ(at<Image>("Over").fill(), 1.0);
    EXPECT_EQ(at<Image>("Over").sprite, "bar");
    EXPECT_EQ(at<Image>("Under").fill(), 0.0);

    // The gauge stands at 0 from the load, so reading 1 shows that the write arrived and was then
    // cut from 7.
    write_field(at<Image>("Under"), "fillAmount", "7");
    EXPECT_EQ(at<Image>("Under").fill(), 1.0);
}

// ---- buttons ----

constexpr const char* kButtonScene = R"({"objects": [
    {"name": "Target", "components": [{"type": "Recorder"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "children": [
            {"name": "Btn", "components": [{"type": "Button", "onClick": [
                {"target": "Target", "component": "Recorder", "method": "Code", "intArgument": 1},
                {"target": "Target", "component": "Recorder", "method": "Code", "intArgument": 2},
                {"target": "Target", "component": "Recorder", "method": "Code", "intArgument": 3}
            ]}]}
        ]}
    ]}
]})";

TEST_F(UiWorld, ClickRunsBindingsInOrderThenCodeListeners) {
    ASSERT_TRUE(load(kButtonScene));
    w.frame(1.0 / 60);
    Button& btn = at<Button>("Canvas/Panel/Btn");
    // The listener writes to the same list as the bindings, so one comparison settles which of
    // them ran first.
    btn.add_listener([this] { calls().push_back("listener"); });

    EXPECT_TRUE(btn.click());
    EXPECT_EQ(calls(), (std::vector<std::string>{"code 1", "code 2", "code 3", "listener"}));

    // This drops what code added and leaves the scene's bindings, so the next click gives three
    // entries instead of four.
    btn.remove_all_listeners();
    calls().clear();
    EXPECT_TRUE(btn.click());
    EXPECT_EQ(calls(), (std::vector<std::string>{"code 1", "code 2", "code 3"}));
}

// Each case takes away one condition for a tap and expects the click to be refused, whether the
// obstacle is on the button, on its object or on an object above it.
TEST_F(UiWorld, ClickIsIgnoredWhenAPlayerCouldNotTapTheButton) {
    struct Case {
        const char* what;
        std::function<void(World&, Button&)> make;
    };
    const std::vector<Case> cases = {
        {"object hidden", [](World&, Button& b) { b.game_object().set_active(false); }},
        {"parent panel hidden", [](World& w, Button&) { w.scene().find_path("Canvas/Panel")->set_active(false); }},
        {"canvas hidden", [](World& w, Button&) { w.scene().find_path("Canvas")->set_active(false); }},
        {"component disabled", [](World&, Button& b) { b.set_enabled(false); }},
        {"not interactable", [](World&, Button& b) { b.interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case keeps a hidden panel or disabled button from carrying over into the
        // next one, where it would hide a missing check.
        World world;
        engine::register_ui_types(world.types());
        world.types().add<Recorder>();
        auto scene = std::make_unique<engine::Scene>(world, "t", 0);
        ASSERT_TRUE(engine::SceneLoader(world).load_text(kButtonScene, "test.json", *scene));
        world.switch_to(std::move(scene));
        world.frame(1.0 / 60);
        Button& btn = *world.scene().find_path("Canvas/Panel/Btn")->get_component<Button>();
        bool heard = false;
        // The listener covers the code side and the Recorder covers the scene side; a refused
        // click must reach neither.
        btn.add_listener([&] { heard = true; });

        // The change comes after the scene has run a frame, so the button was ready to be tapped
        // until then.
        c.make(world, btn);
        world.frame(1.0 / 60);
        EXPECT_FALSE(btn.click());
        EXPECT_FALSE(heard);
        EXPECT_TRUE(world.scene().find_path("Target")->get_component<Recorder>()->calls.empty());
    }
}

// The last two bindings call the same operation with and without an objectArgument; the one
// without passes null. The button has no Canvas above it here, and the click still goes through.
TEST_F(UiWorld, EachArgumentKindReachesTheOperation) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Target", "components": [{"type": "Recorder"}]},
        {"name": "Crate"},
        {"name": "Btn", "components": [{"type": "Button", "onClick": [
            {"target": "Target", "component": "Recorder", "method": "Ping"},
            {"target": "Target", "component": "Recorder", "method": "Speed", "floatArgument": 0.5},
            {"target": "Target", "component": "Recorder", "method": "Say", "stringArgument": "go"},
            {"target": "Target", "component": "Recorder", "method": "Pick", "objectArgument": "Crate"},
            {"target": "Target", "component": "Recorder", "method": "Pick"}
        ]}]}
    ]})"));
    ASSERT_TRUE(at<Button>("Btn").click());
    EXPECT_EQ(calls(), (std::vector<std::string>{"ping", "speed 0.5", "say go", "pick Crate", "pick null"}));
}

// The target ".." is relative to the button's own object, so in the original it means "Row". After
// copying it has to mean the copy's root.
TEST_F(UiWorld, BindingsInACopyPointIntoTheCopy) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Row", "components": [{"type": "Recorder"}], "children": [
            {"name": "Btn", "components": [{"type": "Button", "onClick": [
                {"target": "..", "component": "Recorder", "method": "Code", "intArgument": 4}]}]}
        ]}
    ]})"));
    GameObject& copy = w.instantiate(*w.scene().find_path("Row"));
    ASSERT_TRUE(copy.find_child("Btn")->get_component<Button>()->click());
    // Both lists are checked: the call must arrive at the copy and must not also reach the
    // original.
    EXPECT_EQ(copy.get_component<Recorder>()->calls, std::vector<std::string>{"code 4"});
    EXPECT_TRUE(at<Recorder>("Row").calls.empty());
}

TEST_F(UiWorld, ABindingWhoseTargetOrComponentIsGoneDoesNothingButLogOnce) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Target", "components": [{"type": "Recorder"}]},
        {"name": "Other", "components": [{"type": "Recorder"}]},
        {"name": "Btn", "components": [{"type": "Button", "onClick": [
            {"target": "Target", "component": "Recorder", "method": "Ping"},
            {"target": "Other", "component": "Recorder", "method": "Ping"}
        ]}]}
    ]})"));
    // This reference outlives the first destroy, which removes a different object.
    Recorder& other = at<Recorder>("Other");
    // A frame follows each destroy before the button is clicked, so the click meets a target that
    // is already gone.
    w.destroy(*w.scene().find_path("Target"));
    w.frame(1.0 / 60);

    // The click still counts as made when a binding is skipped, and the skipped one does not hold
    // up the next: "Other" gets its ping.
    EXPECT_TRUE(at<Button>("Btn").click());
    EXPECT_EQ(w.log().count("binding Recorder.Ping skipped"), 1u);
    EXPECT_EQ(other.calls, std::vector<std::string>{"ping"});

    // This removes the component, not its object, so the second binding now fails for another
    // reason: "Other" is there but has no Recorder.
    w.destroy(other);
    w.frame(1.0 / 60);
    // With the log emptied, the count of 2 belongs to this click alone: one line for the missing
    // object and one for the missing component. The first binding is logged again, so the limit of
    // one line applies per click.
    w.log().clear();
    EXPECT_TRUE(at<Button>("Btn").click());
    EXPECT_EQ(w.log().count("binding Recorder.Ping skipped"), 2u);
    EXPECT_EQ(w.log().count("has no Recorder"), 1u);
}

// A tagged target is whatever active object carries the tag when the button is tapped: the
// truck being driven, which the hook-up replaces.
TEST_F(UiWorld, ATaggedTargetIsFoundWhenTheButtonIsTapped) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "First", "tag": "PlayerCar", "components": [{"type": "Recorder"}]},
        {"name": "Second", "tag": "PlayerCar", "active": false, "components": [{"type": "Recorder"}]},
        {"name": "Btn", "components": [{"type": "Button", "onClick": [
            {"targetTag": "PlayerCar", "component": "Recorder", "method": "Ping"}]}]}
    ]})"));
    // "Second" carries the tag too but is inactive, so "First" is the single match.
    EXPECT_TRUE(at<Button>("Btn").click());
    EXPECT_EQ(at<Recorder>("First").calls, std::vector<std::string>{"ping"});

    // "First" goes off before "Second" comes on, so at no moment do two active objects share the
    // tag and leave the choice open.
    w.scene().find_path("First")->set_active(false);
    w.scene().find_path("Second")->set_active(true);
    EXPECT_TRUE(at<Button>("Btn").click());
    EXPECT_EQ(at<Recorder>("Second").calls, std::vector<std::string>{"ping"});
    // The count is still 1 from the first click, so the second click moved to the new target
    // instead of calling both.
    EXPECT_EQ(at<Recorder>("First").calls.size(), 1u);

    // With no active holder of the tag the click still returns true; the binding is skipped and
    // the log says why.
    w.scene().find_path("Second")->set_active(false);
    EXPECT_TRUE(at<Button>("Btn").click());
    EXPECT_EQ(w.log().count("nothing tagged \"PlayerCar\" is active"), 1u);
}

TEST_F(UiWorld, ASceneWithABadBindingFailsToLoadNamingFileBindingAndProblem) {
    // One row per broken rule. The last two texts are searched for in the error, and the owner and
    // list let a row use a slider where a dynamic value is allowed at all.
    struct Case {
        const char* what;
        const char* owner;    // the component holding the bindings
        const char* list;     // its binding list
        const char* binding;  // the second binding, after a good one
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"unknown operation", "Button", "onClick",
         R"({"target": "Target", "component": "Recorder", "method": "Explode"})", "Recorder has no operation \"Explode\""},
        {"unknown component type", "Button", "onClick",
         R"({"target": "Target", "component": "Rekorder", "method": "Ping"})", "no component type \"Rekorder\""},
        {"component not on target", "Button", "onClick",
         R"({"target": "Canvas", "component": "Recorder", "method": "Ping"})", "\"Canvas\" has no Recorder"},
        {"no target", "Button", "onClick", R"({"component": "Recorder", "method": "Ping"})", "no target"},
        {"tagged target, unknown operation", "Button", "onClick",
         R"({"targetTag": "PlayerCar", "component": "Recorder", "method": "Explode"})", "Recorder has no operation \"Explode\""},
        {"target and tag together", "Button", "onClick",
         R"({"target": "Target", "targetTag": "PlayerCar", "component": "Recorder", "method": "Ping"})", "not both"},
        {"string for an int operation", "Button", "onClick",
         R"({"target": "Target", "component": "Recorder", "method": "Code", "stringArgument": "x"})",
         "Recorder.Code takes an int, but stringArgument is set"},
        {"argument for an operation that takes none", "Button", "onClick",
         R"({"target": "Target", "component": "Recorder", "method": "Ping", "floatArgument": 2})",
         "Recorder.Ping takes no argument, but floatArgument is set"},
        {"dynamic on a button", "Button", "onClick",
         R"({"target": "Target", "component": "Recorder", "method": "Speed", "dynamic": true})", "dynamic"},
        {"dynamic to an int operation", "Slider", "onValueChanged",
         R"({"target": "Target", "component": "Recorder", "method": "Code", "dynamic": true})",
         "Recorder.Code takes an int, so it cannot take a dynamic value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bindings' owner is the sole component of the second object, which gives the path
        // /objects/1/components/0. The good binding in front puts the bad one at index 1, so a
        // loader that reported index 0 for everything would be caught. That object has no
        // Recorder, which the "component not on target" row relies on.
        const std::string text = std::string(R"({"objects": [
            {"name": "Target", "components": [{"type": "Recorder"}]},
            {"name": "Canvas", "components": [{"type": ")") + c.owner + R"(", ")" + c.list + R"(": [
                {"target": "Target", "component": "Recorder", "method": "Ping"}, )" + c.binding + R"(]}]}
        ]})";
        // The problem has to surface here, at load, without a click or a frame.
        engine::Status s = load(text);
        ASSERT_FALSE(s);
        // The three searches check the parts of the message separately: file and component, then
        // list and index, then the problem. Wording between them is free to change.
        EXPECT_NE(s.message().find("test.json: /objects/1/components/0: "), std::string::npos) << s.message();
        EXPECT_NE(s.message().find(std::string(c.list) + "[1]: "), std::string::npos) << s.message();
        EXPECT_NE(s.message().find(c.problem), std::string::npos) << s.message();
    }
}

// ---- sliders ----

TEST_F(UiWorld, SliderClampsAndFiresItsBindingsOnlyWhenTheValueChanges) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Target", "components": [{"type": "Recorder"}]},
        {"name": "Volume", "components": [{"type": "Slider", "minValue": 0, "maxValue": 10, "value": 3,
            "onValueChanged": [
                {"target": "Target", "component": "Recorder", "method": "Speed", "dynamic": true},
                {"target": "Target", "component": "Recorder", "method": "Speed", "floatArgument": 0.25},
                {"target": "Target", "component": "Recorder", "method": "Code", "intArgument": 7}
            ]}]}
    ]})"));
    Slider& s = at<Slider>("Volume");
    std::vector<double> heard;
    s.add_listener([&](double v) { heard.push_back(v); });
    EXPECT_EQ(s.value(), 3);

    // The dynamic binding receives the slider's new value, 4, while the other two pass their fixed
    // 0.25 and 7. The list holds nothing older, so loading the value 3 did not fire them.
    s.set_value(4);
    EXPECT_EQ(calls(), (std::vector<std::string>{"speed 4", "speed 0.25", "code 7"}));
    // 4 again is no change. 25 is cut to 10 and fires; 30 is cut to 10 as well, equals the current
    // value and stays silent. That makes two changes with three bindings each, so six calls.
    s.set_value(4);
    s.set_value(25);
    s.set_value(30);
    EXPECT_EQ(s.value(), 10);
    EXPECT_EQ(heard, (std::vector<double>{4, 10}));
    EXPECT_EQ(calls().size(), 6u);
    // Index 3 is the first call of the second change; it carries the clamped 10, not the 25 that
    // was asked for.
    EXPECT_EQ(calls()[3], "speed 10");

    s.set_value(-1);
    EXPECT_EQ(s.value(), 0);
    EXPECT_EQ(heard.back(), 0);

    calls().clear();
    heard.clear();
    // From here on no write may be heard, so both lists are emptied first and must still be empty
    // at the end.
    s.set_value_without_notify(2);
    EXPECT_EQ(s.value(), 2);
    // A field write is clamped like set_value, 50 to 10, but without telling bindings or
    // listeners.
    write_field(s, "value", "50");
    EXPECT_EQ(s.value(), 10);
    // Lowering the maximum pulls the current 10 down to 5 with it, and this too is silent.
    write_field(s, "maxValue", "5");
    EXPECT_EQ(s.value(), 5);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(heard.empty());
}

TEST_F(UiWorld, WholeNumberSliderRoundsBeforeComparing) {
    Slider& s = *w.create_object("Gear").add_component<Slider>();
    s.set_max_value(5);
    s.set_whole_numbers(true);
    std::vector<double> heard;
    s.add_listener([&](double v) { heard.push_back(v); });

    // 2.4 becomes 2 and is reported as 2, so listeners hear the rounded value.
    s.set_value(2.4);
    s.set_value(1.6);  // rounds to the same 2: no change
    // The half rounds up to 5. The 9 after it is cut to 5 and is no change, which is why two
    // values are heard from four writes.
    s.set_value(4.5);
    s.set_value(9);
    EXPECT_EQ(heard, (std::vector<double>{2, 5}));
}

// ---- layout ----

class Layout : public UiWorld {
protected:
    // A canvas with a panel inset 10 reference units on every side; elements go inside the panel.
    Layout() {
        GameObject& canvas = w.create_object("Canvas");
        m_canvas = canvas.add_component<engine::Canvas>();
        m_panel = &w.create_object("Panel", &canvas);
        auto* rt = m_panel->add_component<engine::RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        // With the anchors on opposite corners, the size is added to the parent's: at 1280 x 720
        // the panel is 1280 - 20 = 1260 by 720 - 20 = 700, and the inset is half of the 20 on each
        // side.
        rt->sizeDelta = {-20, -20};
    }

    GameObject& element(engine::Vec2 anchor_min, engine::Vec2 anchor_max, engine::Vec2 pivot, engine::Vec2 position,
                        engine::Vec2 size) {
        GameObject& o = w.create_object("Element", m_panel);
        auto* rt = o.add_component<engine::RectTransform>();
        rt->anchorMin = anchor_min;
        rt->anchorMax = anchor_max;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }

    engine::Canvas* m_canvas = nullptr;
    GameObject* m_panel = nullptr;
};

// The ASSERT comes first because reading an empty optional is undefined. The small tolerance
// leaves room for rounding in the scaled doubles.
void expect_rect(const std::optional<engine::PixelRect>& got, const engine::PixelRect& want) {
    ASSERT_TRUE(got.has_value());
    EXPECT_NEAR(got->x, want.x, 1e-9);
    EXPECT_NEAR(got->y, want.y, 1e-9);
    EXPECT_NEAR(got->width, want.width, 1e-9);
    EXPECT_NEAR(got->height, want.height, 1e-9);
}

TEST_F(Layout, StretchedCentredAndCornerElementsAtTwoScreenSizes) {
    // Inside the 1260 x 700 panel this leaves 1220 x 660, starting 20 further in at (30, 30).
    GameObject& stretch = element({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {-40, -40});
    // The panel's centre is (640, 360). The offset moves the pivot to (650, 380), and half the
    // size back from there is the corner (600, 355).
    GameObject& centred = element({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {10, 20}, {100, 50});
    // Anchor and pivot are both the corner at the right end and y = 0: (1270, 10) plus (-5, 5) is
    // (1265, 15), and the full width of 80 goes to the left of it, giving x = 1185.
    GameObject& corner = element({1, 0}, {1, 0}, {1, 0}, {-5, 5}, {80, 30});
    struct Case {
        engine::Vec2 screen;
        engine::PixelRect panel, stretch, centred, corner;
    };
    const std::vector<Case> cases = {
        // Reference size: one pixel per unit; the panel is 1260 x 700 from (10, 10).
        {{1280, 720}, {10, 10, 1260, 700}, {30, 30, 1220, 660}, {600, 355, 100, 50}, {1185, 15, 80, 30}},
        // Twice the reference: every offset and size doubles, anchors follow the screen.
        {{2560, 1440}, {20, 20, 2520, 1400}, {60, 60, 2440, 1320}, {1200, 710, 200, 100}, {2370, 30, 160, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        expect_rect(engine::pixel_rect(*m_panel, c.screen), c.panel);
        expect_rect(engine::pixel_rect(stretch, c.screen), c.stretch);
        expect_rect(engine::pixel_rect(centred, c.screen), c.centred);
        expect_rect(engine::pixel_rect(corner, c.screen), c.corner);
        // The canvas object has no RectTransform of its own, yet it gets a rectangle: the whole
        // screen.
        expect_rect(engine::pixel_rect(*m_panel->parent(), c.screen), {0, 0, c.screen.x, c.screen.y});
    }
}

TEST_F(Layout, CanvasScaleBlendsWidthAndHeightRatios) {
    struct Case {
        float match;
        double scale;
    };
    // 1920 x 720 against 1280 x 720: 1.5 by width, 1 by height, their geometric mean halfway.
    for (const Case& c : std::vector<Case>{{0, 1.5}, {0.5f, std::sqrt(1.5)}, {1, 1}}) {
        SCOPED_TRACE(c.match);
        m_canvas->matchWidthOrHeight = c.match;
        // At a match of 0.5 the ratios 1.5 and 1 give the square root of 1.5, about 1.22, and not
        // the plain average of 1.25.
        EXPECT_NEAR(engine::canvas_scale(*m_canvas, {1920, 720}), c.scale, 1e-12);
        GameObject& centred = element({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 0}, {100, 100});
        // The panel's inset is equal on all sides, so its centre is the screen's, (960, 360), at
        // any scale. At 1.5 the element is 150 wide and starts at 960 - 75 = 885.
        expect_rect(engine::pixel_rect(centred, {1920, 720}),
                    {960 - 50 * c.scale, 360 - 50 * c.scale, 100 * c.scale, 100 * c.scale});
    }
}

// Each object lacks one of the two things needed: "Loose" has a RectTransform but no canvas above
// it, and "Bare" is under the canvas but has no RectTransform.
TEST_F(Layout, ElementsOutsideACanvasOrWithoutARectHaveNoRect) {
    GameObject& loose = w.create_object("Loose");
    loose.add_component<engine::RectTransform>();
    EXPECT_FALSE(engine::pixel_rect(loose, {1280, 720}).has_value());
    EXPECT_FALSE(engine::pixel_rect(w.create_object("Bare", m_panel), {1280, 720}).has_value());
}

}  // namespace
}  // namespace convoy_test
