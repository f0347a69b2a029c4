// Animator tests: controllers parsed from text or loaded from the real assets and a temp assets
// dir, played frame by frame in a headless world, and reached through scenes and reflection the way
// the game's scenes and scripts reach them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_types.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorControllerRef;
using engine::AnimClipInfo;

// Sixty of these make one second of game time, which the expected state times below are worked out
// from.
constexpr double kFrame = 1.0 / 60;

// Uses EXPECT because GoogleTest's ASSERT macros need a function that returns void. After a failed
// parse the caller gets a null pointer along with the recorded failure.
std::shared_ptr<const AnimatorController> parse_ok(const std::string& text) {
    std::shared_ptr<const AnimatorController> c;
    engine::Status s = AnimatorController::parse(text, "test.json", c);
    EXPECT_TRUE(s.is_ok()) << s.message();
    return c;
}

// Two states, Off and On, joined by one transition with the given condition.
std::string one_condition_controller(const std::string& parameter_json, const std::string& condition_json) {
    // Both arguments are pasted in as raw JSON. On has no transition out, so once the condition
    // has fired, the animator is still in On when the test looks.
    return R"({"parameters": [)" + parameter_json + R"(],
      "layers": [{"name": "Base", "default": "Off",
        "states": [{"name": "Off", "loop": true}, {"name": "On", "loop": true}],
        "transitions": [{"from": "Off", "to": "On", "conditions": [)" + condition_json + "]}]}]}";
}

// Each test gets its own world with the animation system installed. Animators are created through
// the helpers and then played by stepping the world, so a parameter set by a test is acted on in
// the next frame.
class AnimTest : public ::testing::Test {
protected:
    // Must come before a controller is loaded by name: without the system that load fails, as the
    // last test shows.
    void SetUp() override { ASSERT_TRUE(engine::install_anim(world).is_ok()); }

    // Assigning the controller puts the animator in its default state at once; no frame is needed
    // first. The reference stays with the world's object, so a test may hold several animators
    // side by side.
    Animator& animator_with(std::shared_ptr<const AnimatorController> controller) {
        Animator* a = world.create_object("Animal").add_component<Animator>();
        a->controller = AnimatorControllerRef(std::move(controller));
        return *a;
    }
    Animator& animator_from_text(const std::string& text) { return animator_with(parse_ok(text)); }
    // The object takes the controller's name, and the log test relies on that when it looks for
    // "Animator on button_hint".
    Animator& animator_from_assets(const std::string& name) {
        AnimatorControllerRef ref;
        engine::Status s = AnimatorControllerRef::load(world, name, ref);
        EXPECT_TRUE(s.is_ok()) << s.message();
        Animator* a = world.create_object(name).add_component<Animator>();
        a->controller = ref;
        return *a;
    }
    // The step can be changed so that a test can play the same controller at another frame rate.
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }

    engine::World world;
};

// ---- the controller asset ----

TEST(AnimatorControllerParse, ClipListFollowsStateOrderAcrossLayersWithoutDuplicates) {
    auto c = parse_ok(R"({
      "parameters": [{"name": "on", "type": "bool", "default": true}, {"name": "speed", "type": "float", "default": 1.5},
                     {"name": "n", "type": "int", "default": 4}, {"name": "go", "type": "trigger"}],
      "layers": [
        {"name": "Base", "default": "Run",
         "states": [{"name": "Stand", "clip": "stand", "length": 2}, {"name": "Run", "clip": "run", "length": 0.5},
                    {"name": "Empty"}, {"name": "Stand2", "clip": "stand", "length": 2}]},
        {"name": "Upper", "default": "Wave", "states": [{"name": "Wave", "clip": "wave", "length": 3}]}]})");
    ASSERT_TRUE(c);
    // The name is the file name given to parse without its extension.
    EXPECT_EQ(c->name(), "test");
    // Five states give three clips: Empty has none, and Stand2 uses "stand" again, which is
    // already listed.
    ASSERT_EQ(c->clips().size(), 3u);
    const std::vector<std::pair<std::string, double>> expected = {{"stand", 2}, {"run", 0.5}, {"wave", 3}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(c->clips()[i].name, expected[i].first);
        EXPECT_EQ(c->clips()[i].length, expected[i].second);
    }
    // The default state is kept as an index into the layer's states, here 1, because Run is listed
    // second.
    EXPECT_EQ(c->base_layer().states[c->base_layer().default_state].name, "Run");
    EXPECT_EQ(c->find_state("Wave"), AnimatorController::kNotFound);  // not a base-layer state
    EXPECT_EQ(c->parameters()[1].default_value, 1.5);
}

TEST(AnimatorControllerParse, LoadErrorsNameThePlaceAndTheFault) {
    const std::string base_states = R"("states": [{"name": "Idle", "loop": true}, {"name": "Walk", "loop": true}])";
    const std::string bool_walk = R"({"name": "Walk", "type": "bool"})";
    // Wraps the pieces into a controller with one layer called Base. The second argument is the
    // rest of that layer's object, so a case can leave out the default state or the transitions.
    auto controller = [&](const std::string& parameters, const std::string& layer_rest) {
        return R"({"parameters": [)" + parameters + R"(], "layers": [{"name": "Base", )" + layer_rest + "}]}";
    };
    // Adds one transition to the Idle and Walk layer, which is otherwise valid, so the transition
    // is the only thing that can fail.
    auto with_transition = [&](const std::string& parameters, const std::string& transition) {
        return controller(parameters, R"("default": "Idle", )" + base_states + R"(, "transitions": [)" + transition + "]");
    };
    const struct {
        const char* what;
        std::string text;
        // Each fragment must occur somewhere in the message. Places are paths with indices from 0,
        // so /layers/0/states/1/name is the name of the second state, and a duplicate is reported
        // at its second use. Text that is not valid JSON has no such path and is placed by line
        // and column instead: column 59 is where -1e400 begins on the second line.
        std::vector<std::string> fragments;
    } cases[] = {
        {"unknown parameter in a condition",
         with_transition(bool_walk, R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Run", "mode": "if"}]})"),
         {"test.json: /layers/0/transitions/0/conditions/0/parameter", "unknown parameter \"Run\""}},
        {"unknown destination state",
         with_transition(bool_walk, R"({"from": "Idle", "to": "Trot", "conditions": [{"parameter": "Walk", "mode": "if"}]})"),
         {"/layers/0/transitions/0/to", "no state \"Trot\""}},
        {"unknown source state",
         with_transition(bool_walk, R"({"from": "Sit", "to": "Walk", "conditions": [{"parameter": "Walk", "mode": "if"}]})"),
         {"/layers/0/transitions/0/from", "no state \"Sit\""}},
        {"comparison on a bool",
         with_transition(bool_walk,
                         R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk", "mode": "greater", "threshold": 0}]})"),
         {"/conditions/0/mode", "does not fit bool parameter \"Walk\""}},
        {"if on a float",
         with_transition(R"({"name": "s", "type": "float"})",
                         R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "s", "mode": "if"}]})"),
         {"/conditions/0/mode", "does not fit float"}},
        {"equals on a float",
         with_transition(R"({"name": "s", "type": "float"})",
                         R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "s", "mode": "equals", "threshold": 1}]})"),
         {"/conditions/0/mode", "does not fit float"}},
        {"comparison without threshold",
         with_transition(R"({"name": "n", "type": "int"})",
                         R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "n", "mode": "less"}]})"),
         {"/conditions/0", "missing \"threshold\""}},
        {"unknown mode",
         with_transition(bool_walk, R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk", "mode": "when"}]})"),
         {"/conditions/0/mode", "unknown mode \"when\""}},
        {"transition that fires every frame", with_transition(bool_walk, R"({"from": "Idle", "to": "Walk"})"),
         {"/layers/0/transitions/0", "needs a condition or an exit time"}},
        {"exit time a non-looping state never reaches",
         controller("", R"("default": "A", "states": [{"name": "A"}, {"name": "B"}],
                           "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 1.5}])"),
         {"/transitions/0/exitTime", "does not loop"}},
        {"duplicate parameter", controller(bool_walk + ", " + bool_walk, R"("default": "Idle", )" + base_states),
         {"/parameters/1/name", "duplicate parameter \"Walk\""}},
        {"duplicate state",
         controller("", R"("default": "Idle", "states": [{"name": "Idle"}, {"name": "Idle"}])"),
         {"/layers/0/states/1/name", "duplicate state \"Idle\""}},
        {"missing default state", controller("", base_states), {"test.json: /layers/0", "missing default state"}},
        {"default state not in the layer", controller("", R"("default": "Run", )" + base_states),
         {"/layers/0/default", "no state \"Run\""}},
        {"clip with two lengths",
         controller("", R"("default": "A", "states": [{"name": "A", "clip": "c", "length": 1}, {"name": "B", "clip": "c", "length": 2}])"),
         {"/layers/0/states/1/length", "clip \"c\""}},
        {"misspelt key", controller("", R"("default": "Idle", "states": [{"name": "Idle", "lenght": 2}])"),
         {"/layers/0/states/0/lenght", "unknown key"}},
        {"wrongly typed default", controller(R"({"name": "n", "type": "int", "default": 1.5})", R"("default": "Idle", )" + base_states),
         {"/parameters/0/default", "expected an integer"}},
        {"no layers", R"({"parameters": [], "layers": []})", {"/layers", "at least one layer"}},
        {"invalid JSON", R"({"layers": [)", {"test.json: line 1", "invalid JSON"}},
        {"number beyond the double range", "{\n \"parameters\": [{\"name\": \"n\", \"type\": \"float\", \"default\": -1e400}]}",
         {"test.json: line 2, column 59: invalid JSON: number overflow"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<const AnimatorController> out;
        engine::Status s = AnimatorController::parse(c.text, "test.json", out);
        ASSERT_FALSE(s.is_ok());
        // A failed parse hands out no controller, not even a partly built one.
        EXPECT_FALSE(out);
        for (const std::string& f : c.fragments) EXPECT_NE(s.message().find(f), std::string::npos) << s.message();
    }
}

// ---- playing ----

TEST_F(AnimTest, StartsInTheDefaultStateWithDefaultParameters) {
    Animator& a = animator_from_text(R"({
      "parameters": [{"name": "on", "type": "bool", "default": true}, {"name": "level", "type": "float", "default": 0.25},
                     {"name": "n", "type": "int", "default": 7}, {"name": "go", "type": "trigger"}],
      "layers": [{"name": "Base", "default": "Second",
                  "states": [{"name": "First", "loop": true}, {"name": "Second", "length": 2, "loop": true}]}]})");
    // Read before any frame has run: the state and the parameter values are there as soon as the
    // controller is assigned.
    EXPECT_EQ(a.current_state_name(), "Second");
    EXPECT_EQ(a.normalized_time(), 0);
    EXPECT_TRUE(a.get_bool("on"));
    EXPECT_EQ(a.get_float("level"), 0.25f);
    EXPECT_EQ(a.get_integer("n"), 7);
    // A trigger has no default in the text and starts unset; it can be read like a bool.
    EXPECT_FALSE(a.get_bool("go"));
    frames(60);
    EXPECT_TRUE(a.is_in_state("Second"));
    // One second over a clip of length 2 is 0.5, counting from the first frame.
    EXPECT_NEAR(a.normalized_time(), 0.5, 1e-9);
    // An empty log also shows that reading the trigger with get_bool is not treated as a type
    // mismatch.
    EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(AnimTest, ReplacingTheControllerStartsOverAtItsDefaults) {
    Animator& a = animator_from_assets("animal");
    a.set_bool("Walk", true);
    frames(20);
    // Leaves the default state first, so that the return to Idle below can only come from the new
    // controller.
    ASSERT_TRUE(a.is_in_state("Walk"));
    AnimatorControllerRef hint;
    ASSERT_TRUE(AnimatorControllerRef::load(world, "button_hint", hint).is_ok());
    a.controller = hint;
    // The swap works at once, without a frame between, and the time restarts at 0 as well.
    EXPECT_TRUE(a.is_in_state("Idle"));
    EXPECT_EQ(a.normalized_time(), 0);
    EXPECT_FALSE(a.get_bool("x"));
    a.controller.reset();
    // Without a controller the state name is empty rather than the last one played.
    EXPECT_EQ(a.current_state_name(), "");
    frames(1);  // no controller: nothing to play, nothing to crash on
    EXPECT_TRUE(a.clips().empty());
}

TEST_F(AnimTest, HintBoolSwitchesBetweenIdleAndPulseBothWays) {
    Animator& a = animator_from_assets("button_hint");
    frames(10);
    EXPECT_TRUE(a.is_in_state("Idle"));
    // Setting the bool only stores it; the switch happens in the next frame.
    a.set_bool("x", true);
    frames(1);
    EXPECT_TRUE(a.is_in_state("Pulse"));
    EXPECT_EQ(a.normalized_time(), 0);  // entered this frame
    frames(30);
    EXPECT_TRUE(a.is_in_state("Pulse"));  // a held bool does not restart the state
    // Half a second has passed since entry. If the held bool restarted Pulse each frame, the time
    // would still be near 0.
    EXPECT_GT(a.normalized_time(), 0.5);
    a.set_bool("x", false);
    frames(1);
    // The way back takes a single frame too: Pulse does not play to its end first.
    EXPECT_TRUE(a.is_in_state("Idle"));
}

TEST_F(AnimTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
    // The same trigger leads both ways: a trigger left set would bounce back on the next frame.
    Animator& a = animator_from_text(R"({
      "parameters": [{"name": "Flip", "type": "trigger"}],
      "layers": [{"name": "Base", "default": "A", "states": [{"name": "A", "loop": true}, {"name": "B", "loop": true}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Flip", "mode": "if"}]},
                        {"from": "B", "to": "A", "conditions": [{"parameter": "Flip", "mode": "if"}]}]}]})");
    a.set_trigger("Flip");
    // A trigger that has been set but not yet taken reads as true.
    EXPECT_TRUE(a.get_bool("Flip"));
    frames(1);
    EXPECT_TRUE(a.is_in_state("B"));
    // Taking the transition clears it, which is what keeps the next frame from going back to A.
    EXPECT_FALSE(a.get_bool("Flip"));
    frames(1);
    EXPECT_TRUE(a.is_in_state("B"));

    // A reset trigger never fires; set as a bool (as scripts do), it fires like set_trigger.
    a.set_trigger("Flip");
    a.reset_trigger("Flip");
    // Three frames pass to show that the reset has really withdrawn the trigger and not just
    // delayed it.
    frames(3);
    EXPECT_TRUE(a.is_in_state("B"));
    a.set_bool("Flip", true);
    frames(1);
    EXPECT_TRUE(a.is_in_state("A"));
}

TEST_F(AnimTest, ConditionModesCompareAsTheirParameterType) {
    const struct {
        const char* what;
        std::string parameter;
        std::string condition;
        // A plain function pointer is enough because the lambdas capture nothing. Cases that leave
        // the parameter alone pass an empty one and so test its default value.
        void (*set)(Animator&);
        bool fires;
    } cases[] = {
        {"float greater, above", R"({"name": "v", "type": "float"})", R"({"parameter": "v", "mode": "greater", "threshold": 0.5})",
         [](Animator& a) { a.set_float("v", 0.6f); }, true},
        {"float greater, equal", R"({"name": "v", "type": "float"})", R"({"parameter": "v", "mode": "greater", "threshold": 0.5})",
         [](Animator& a) { a.set_float("v", 0.5f); }, false},
        {"float greater, same float as threshold", R"({"name": "v", "type": "float"})",
         R"({"parameter": "v", "mode": "greater", "threshold": 0.1})", [](Animator& a) { a.set_float("v", 0.1f); }, false},
        {"float less, below", R"({"name": "v", "type": "float", "default": 1})",
         R"({"parameter": "v", "mode": "less", "threshold": 0.5})", [](Animator& a) { a.set_float("v", 0.4f); }, true},
        {"float less, default above", R"({"name": "v", "type": "float", "default": 1})",
         R"({"parameter": "v", "mode": "less", "threshold": 0.5})", [](Animator&) {}, false},
        {"int greater, above", R"({"name": "n", "type": "int"})", R"({"parameter": "n", "mode": "greater", "threshold": 2})",
         [](Animator& a) { a.set_integer("n", 3); }, true},
        {"int greater, equal", R"({"name": "n", "type": "int"})", R"({"parameter": "n", "mode": "greater", "threshold": 2})",
         [](Animator& a) { a.set_integer("n", 2); }, false},
        {"int equals", R"({"name": "n", "type": "int"})", R"({"parameter": "n", "mode": "equals", "threshold": 3})",
         [](Animator& a) { a.set_integer("n", 3); }, true},
        {"int equals, other value", R"({"name": "n", "type": "int"})", R"({"parameter": "n", "mode": "equals", "threshold": 3})",
         [](Animator& a) { a.set_integer("n", 4); }, false},
        {"int notEqual", R"({"name": "n", "type": "int", "default": 3})",
         R"({"parameter": "n", "mode": "notEqual", "threshold": 3})", [](Animator& a) { a.set_integer("n", -1); }, true},
        {"int notEqual, default equal", R"({"name": "n", "type": "int", "default": 3})",
         R"({"parameter": "n", "mode": "notEqual", "threshold": 3})", [](Animator&) {}, false},
        {"bool ifNot, false", R"({"name": "b", "type": "bool", "default": true})", R"({"parameter": "b", "mode": "ifNot"})",
         [](Animator& a) { a.set_bool("b", false); }, true},
        {"bool ifNot, true", R"({"name": "b", "type": "bool", "default": true})", R"({"parameter": "b", "mode": "ifNot"})",
         [](Animator&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a new animator on its own object, so no parameter or state carries over
        // from the case before.
        Animator& a = animator_from_text(one_condition_controller(c.parameter, c.condition));
        c.set(a);
        frames(1);
        // One frame decides the case. The limit itself does not count as greater, and the
        // comparison is made in the parameter's own type: 0.1f widened to double is about
        // 0.1000000015, which would wrongly beat a threshold of 0.1 if the two were compared as
        // doubles.
        EXPECT_EQ(a.is_in_state("On"), c.fires);
    }
}

TEST_F(AnimTest, AnyStateTransitionsComeFirstThenTheFirstMatchFromTheCurrentState) {
    Animator& a = animator_from_text(R"({
      "parameters": [{"name": "go", "type": "bool"}, {"name": "stop", "type": "bool"}],
      "layers": [{"name": "Base", "default": "A",
        "states": [{"name": "A", "loop": true}, {"name": "B", "loop": true}, {"name": "C", "loop": true},
                   {"name": "Stopped", "loop": true}],
        "transitions": [
          {"from": "A", "to": "B", "conditions": [{"parameter": "go", "mode": "if"}]},
          {"from": "A", "to": "C", "conditions": [{"parameter": "go", "mode": "if"}]},
          {"from": "B", "to": "A", "conditions": [{"parameter": "go", "mode": "ifNot"}]},
          {"from": "Any", "to": "Stopped", "conditions": [{"parameter": "stop", "mode": "if"}]}]}]})");
    // This makes both transitions out of A hold at once, so the order in which they are listed has
    // to decide between B and C.
    a.set_bool("go", true);
    frames(1);
    EXPECT_TRUE(a.is_in_state("B"));

    // Both "B to A" and the any-state transition hold: the any-state one is taken, and only one.
    a.set_bool("go", false);
    // The any-state transition is listed last in the layer, so winning here shows that it goes
    // before the current state's own transitions whatever its place in the list.
    a.set_bool("stop", true);
    frames(1);
    EXPECT_TRUE(a.is_in_state("Stopped"));
    frames(5);
    EXPECT_TRUE(a.is_in_state("Stopped"));
    // The frame that enters the state adds no time, so the five frames after it give 5/60, about
    // 0.083. The state names no length, and its time runs as if that were one second.
    EXPECT_NEAR(a.normalized_time(), 5 * kFrame, 1e-9);  // held bool, no re-entry
}

TEST_F(AnimTest, RearReturnsToIdleOnExitTimeAfterItsClipAtAnyFrameRate) {
    // A new animator is made for each rate, and the whole world is stepped at that rate.
    for (const int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        Animator& a = animator_from_assets("animal");
        // The game times rearing by the controller's fourth clip.
        const double rear_length = a.clips().at(3).length;
        // Rounded because the product is a double: a clip of 1.5 s takes 45 frames at 30 fps and
        // 90 at 60.
        const int frames_in_rear = static_cast<int>(std::lround(rear_length * fps));
        a.set_bool("Rearing", true);
        // This frame only enters Rear and leaves its time at 0; the clip's frames are counted from
        // the next one.
        frames(1, 1.0 / fps);
        ASSERT_TRUE(a.is_in_state("Rear"));
        // Clearing the bool here also shows that Rear does not end when its bool goes false, but
        // only when its clip is over.
        a.set_bool("Rearing", false);
        // One frame short of the clip, for example 44 of 45 at 30 fps, so the state must not have
        // ended yet.
        frames(frames_in_rear - 1, 1.0 / fps);
        EXPECT_TRUE(a.is_in_state("Rear"));
        // The last frame completes the clip. Added steps of 1/30 or 1/60 need not sum to exactly
        // 1.5 in floating point, so this pins the exit to the exact frame, neither one early nor
        // one late.
        frames(1, 1.0 / fps);
        EXPECT_TRUE(a.is_in_state("Idle"));
    }
}

TEST_F(AnimTest, AnimalClipListIsInStateOrder) {
    Animator& a = animator_from_assets("animal");
    const std::vector<std::string> names = {"animal_idle", "animal_walk", "animal_eat", "animal_rear", "animal_death"};
    const std::vector<AnimClipInfo> clips = a.clips();
    // Stops the test on a wrong count, since the loop below indexes the list by the expected
    // names.
    ASSERT_EQ(clips.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(clips[i].name, names[i]);
        EXPECT_GT(clips[i].length, 0);
    }
    // Index 3 is the rear clip, the same entry the exit time test takes its length from, so a
    // reordered state list would break the timing of rearing.
    EXPECT_EQ(clips[3].length, 1.5);
}

TEST_F(AnimTest, DeathIsReachedFromAnyStateAndHasNoWayOut) {
    Animator& a = animator_from_assets("animal");
    a.set_bool("Walk", true);
    // One frame for each step: Walk is entered first, then left for Eat, so that Death is reached
    // from a state other than the default.
    frames(1);
    a.set_bool("Eating", true);
    frames(1);
    ASSERT_TRUE(a.is_in_state("Eat"));
    a.set_trigger("Death");
    frames(1);
    EXPECT_TRUE(a.is_in_state("Death"));

    a.set_bool("Eating", false);
    // Offers the animator other ways to go, including a second Death trigger, to show that none of
    // them leads out.
    a.set_bool("Rearing", true);
    a.set_trigger("Death");
    frames(120);
    EXPECT_TRUE(a.is_in_state("Death"));
    // The time of a state that does not loop stops at exactly 1, hence the exact comparison.
    EXPECT_EQ(a.normalized_time(), 1);  // ran once to its end and stopped there
}

TEST_F(AnimTest, TimeRunsOnGameTimeTimesSpeed) {
    // LOOP is a placeholder that the helper below replaces, so the two controllers differ in
    // nothing but looping.
    const std::string text = R"({"parameters": [], "layers": [{"name": "Base", "default": "S",
        "states": [{"name": "S", "length": 2, "loop": LOOP, "speed": 0.5}]}]})";
    auto controller = [&](bool loop) {
        std::string t = text;
        // The search is case-sensitive, so it finds the placeholder and not the "loop" key in
        // front of it.
        t.replace(t.find("LOOP"), 4, loop ? "true" : "false");
        return parse_ok(t);
    };
    Animator& looping = animator_with(controller(true));
    Animator& once = animator_with(controller(false));
    looping.speed = 4;
    once.speed = 4;
    frames(60);  // 1 s of game time, times 4, times the state's 0.5, over 2 s of clip
    EXPECT_NEAR(looping.normalized_time(), 1.0, 1e-9);
    frames(60);
    // A looping state's time is not wrapped back to 0; it goes on counting, and 2.0 means two full
    // passes.
    EXPECT_NEAR(looping.normalized_time(), 2.0, 1e-9);
    // The same clip without looping has had the time for two passes but stays at the end of its
    // first.
    EXPECT_EQ(once.normalized_time(), 1);

    // The pause menu's time scale all but freezes it.
    world.time().set_time_scale(0.0001);
    // Ten seconds scaled by 0.0001 are 0.001 s of game time, which brings the time to about 2.001.
    // That is inside the 0.01 tolerance yet above 2.0, so it is slowed but not stopped. A single
    // frame at full scale would add 1/60, about 0.017, and fail the check.
    frames(600);
    EXPECT_NEAR(looping.normalized_time(), 2.0, 1e-2);
    EXPECT_GT(looping.normalized_time(), 2.0);
}

TEST_F(AnimTest, DisabledAnimatorNeitherAdvancesNorTransitions) {
    Animator& a = animator_from_assets("button_hint");
    frames(30);
    // Taken after half a second, so that a time wrongly set back to 0 would show up as well.
    const double before = a.normalized_time();
    a.set_enabled(false);
    // The value is stored while the animator is disabled, but no transition looks at it yet.
    a.set_bool("x", true);
    frames(60);
    EXPECT_TRUE(a.is_in_state("Idle"));
    // An exact comparison, because a disabled animator must not add even one step.
    EXPECT_EQ(a.normalized_time(), before);
    a.set_enabled(true);
    frames(1);
    // The stored bool takes effect in the first frame after enabling; it need not be set again.
    EXPECT_TRUE(a.is_in_state("Pulse"));
}

TEST_F(AnimTest, UnknownNamesWriteOneLogLineAndChangeNothing) {
    Animator& a = animator_from_assets("button_hint");
    const struct {
        const char* what;
        void (*call)(Animator&);
        // The part of the log line that tells what was wrong; the beginning, which names the
        // object, is checked for each case below.
        const char* logged;
    } cases[] = {
        {"bool", [](Animator& x) { x.set_bool("Glow", true); }, "no parameter \"Glow\""},
        {"trigger", [](Animator& x) { x.set_trigger("Glow"); }, "no parameter \"Glow\""},
        {"read", [](Animator& x) { EXPECT_EQ(x.get_float("Glow"), 0.0f); }, "no parameter \"Glow\""},
        {"wrong type", [](Animator& x) { x.set_float("x", 1.0f); }, "\"x\" is a bool, not a float"},
        {"play", [](Animator& x) { x.play("Glow"); }, "no state \"Glow\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case so that the single line counted afterwards belongs to this call
        // alone.
        world.log().clear();
        c.call(a);
        ASSERT_EQ(world.log().lines().size(), 1u);
        EXPECT_NE(world.log().lines().front().find("Animator on button_hint: "), std::string::npos);
        EXPECT_TRUE(world.log().contains(c.logged)) << world.log().lines().front();
        // A state change would only show once a frame has run, so the checks come after one. In
        // the wrong type case, writing 1.0 to the bool "x" must not turn it true, or Pulse would
        // be entered here.
        frames(1);
        EXPECT_TRUE(a.is_in_state("Idle"));
        EXPECT_FALSE(a.get_bool("x"));
    }
}

TEST_F(AnimTest, PlayJumpsToAStateAtTimeZero) {
    Animator& a = animator_from_assets("animal");
    // Lets Idle run for half a second, so that the 0 read after the jump is a real restart and not
    // time that never moved.
    frames(30);
    a.play("Walk");
    // play acts at once, without waiting for a frame and without asking the transitions.
    EXPECT_TRUE(a.is_in_state("Walk"));
    EXPECT_EQ(a.normalized_time(), 0);
    frames(1);
    EXPECT_TRUE(a.is_in_state("Idle"));  // "Walk" is false, so the walk state leaves at once
}

TEST_F(AnimTest, TriggerOperationsAreCalledByName) {
    Animator& a = animator_from_assets("animal");
    // Operations are found by their reflected names, which are spelt differently from the C++
    // methods set_trigger and reset_trigger.
    const engine::Operation* set = a.type_info().operation("SetTrigger");
    const engine::Operation* reset = a.type_info().operation("ResetTrigger");
    // Checked before use, since both pointers are followed below.
    ASSERT_TRUE(set && reset);
    EXPECT_EQ(set->arg, engine::ArgKind::String);
    // The trigger's name travels in the argument's string, and the kind is set to match what the
    // operation declares.
    engine::OpArg arg;
    arg.kind = engine::ArgKind::String;
    arg.s = "Death";
    set->call(a, arg);
    // The call by name leaves the same pending trigger as a direct call would.
    EXPECT_TRUE(a.get_bool("Death"));
    reset->call(a, arg);
    EXPECT_FALSE(a.get_bool("Death"));
    set->call(a, arg);
    // Reset and then set again, the trigger still fires, which shows that a reset does not block
    // later use.
    frames(1);
    EXPECT_TRUE(a.is_in_state("Death"));
}

// ---- scenes ----

class AnimSceneTest : public AnimTest {
protected:
    // Builds the scene apart from the live one and switches to it only if loading succeeded. After
    // a failure the world keeps what it had, and the unused scene is destroyed on return.
    engine::Status load(const std::string& text) {
        auto scene = std::make_unique<engine::Scene>(world, "t", 0);
        engine::Status s = engine::SceneLoader(world).load_text(text, "level.json", *scene);
        if (s) world.switch_to(std::move(scene));
        return s;
    }
    // The argument is pasted in as raw JSON, so a name must bring its own quotes and a case can
    // also pass a bare number. Only Zebra sets a speed; Zebra2 leaves it out.
    static std::string animal_scene(const std::string& controller) {
        return R"({"objects": [
          {"name": "Zebra", "tag": "Animals", "components": [{"type": "Animator", "controller": )" + controller +
               R"(, "speed": 2}]},
          {"name": "Zebra2", "components": [{"type": "Animator", "controller": )" + controller + "}]}]}";
    }
};

TEST_F(AnimSceneTest, SceneNamesTheControllerAndTheRunnerReadsTheState) {
    ASSERT_TRUE(load(animal_scene("\"animal\"")).is_ok());
    // Objects can be found by name only after load has switched the world to the new scene.
    Animator* a = world.find("Zebra")->get_component<Animator>();
    Animator* b = world.find("Zebra2")->get_component<Animator>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->speed, 2.0f);
    // The pointers themselves are compared: two controllers with equal content would not pass.
    EXPECT_EQ(a->controller.get(), b->controller.get());  // loaded once, shared

    // The fields are looked up by their reflected names, which is how code without the C++ type
    // reaches them.
    const engine::Field* state = a->type_info().field("currentState");
    const engine::Field* time = a->type_info().field("stateTime");
    const engine::Field* controller = a->type_info().field("controller");
    ASSERT_TRUE(state && time && controller);
    // State and time are results of playing, so they can be read through reflection but not
    // written.
    EXPECT_TRUE(state->read_only && time->read_only);
    // The field is accessed from the component's base class, hence the cast. String values come
    // back as text with their quotes.
    EXPECT_EQ(state->type->to_text(state->access(static_cast<engine::Component*>(a))), "\"Idle\"");  // before any frame
    EXPECT_EQ(controller->type->to_text(controller->access(static_cast<engine::Component*>(a))), "\"animal\"");

    frames(30);  // half a second at speed 2 over the 2 s idle clip
    EXPECT_EQ(time->type->to_text(time->access(static_cast<engine::Component*>(a))), "0.5");
    a->set_trigger("Death");
    frames(1);
    // The same field object gives the new state, so the value is fetched at each access and not
    // kept from the first.
    EXPECT_EQ(state->type->to_text(state->access(static_cast<engine::Component*>(a))), "\"Death\"");

    // A copy shares the controller and starts over at its defaults.
    engine::GameObject& copy = world.instantiate(*world.find("Zebra"));
    Animator* c = copy.get_component<Animator>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->controller.get(), a->controller.get());
    // Zebra itself is in Death at this point, so finding Idle here shows that the copy did not
    // take over the running state.
    EXPECT_TRUE(c->is_in_state("Idle"));
}

TEST_F(AnimSceneTest, ControllerProblemsFailTheSceneLoadWithTheirOwnMessage) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("convoy_anim_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "anim");
    // The unnamed stream is closed at the end of this statement, so the file is complete on disk
    // before a scene load reads it. Its only fault is the parameter "Speed", which is not
    // declared.
    std::ofstream(dir / "anim" / "broken.json") << R"({"parameters": [],
      "layers": [{"name": "Base", "default": "Idle", "states": [{"name": "Idle"}, {"name": "Run"}],
        "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 1}]}]}]})";
    // From here on controllers are looked for in the anim directory made above, where "broken" is
    // the only one there is.
    world.set_assets_dir(dir);

    const struct {
        const char* what;
        std::string controller;
        // For the broken controller the message has to carry both places: where the scene names it
        // and where its own file goes wrong.
        std::vector<std::string> fragments;
    } cases[] = {
        {"unknown controller", "\"nosuchbeast\"", {"level.json: /objects/0/components/0/controller", "nosuchbeast.json"}},
        {"bad controller", "\"broken\"",
         {"level.json: /objects/0/components/0/controller", "broken.json: /layers/0/transitions/0/conditions/0/parameter",
          "unknown parameter \"Speed\""}},
        {"not a name", "3", {"/objects/0/components/0/controller", "expected an animator controller name"}},
        {"escaping name", "\"../scenes/menu\"", {"bad animator controller name"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case puts the same value into both objects; the paths expected above point to the
        // first one, so loading reports that one.
        engine::Status s = load(animal_scene(c.controller));
        ASSERT_FALSE(s.is_ok());
        for (const std::string& f : c.fragments) EXPECT_NE(s.message().find(f), std::string::npos) << s.message();
    }
    EXPECT_EQ(world.find("Zebra"), nullptr);  // no half scene went live
    std::filesystem::remove_all(dir);

    // Without the system there is nothing to load controllers with, and the message says so.
    engine::World bare;
    // Registers the component types but installs no system, so the scene's Animator type is known
    // and the load gets as far as the controller.
    engine::register_anim_types(bare.types());
    auto scene = std::make_unique<engine::Scene>(bare, "t", 0);
    engine::Status s = engine::SceneLoader(bare).load_text(animal_scene("\"animal\""), "level.json", *scene);
    ASSERT_FALSE(s.is_ok());
    EXPECT_NE(s.message().find("no AnimationSystem installed"), std::string::npos) << s.message();
    // The message also has to name the controller that was asked for, not only the absent system.
    EXPECT_NE(s.message().find("\"animal\""), std::string::npos) << s.message();
}

}  // namespace
