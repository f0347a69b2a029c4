// What a controller's states do beyond naming where the animator stands: glide an interface
// element to a position, call operations by name at set moments, and start over when enabled.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace {

// Runs an Animator on a Card under a Panel, with a two-state controller that moves the card and
// calls an operation on the panel's probe. Tests set the bool x, step frames of a sixtieth of a
// second, then read the state name, the card's anchored position and the probe's call count. A
// separate test needs no world: it feeds broken state descriptions to the parser and looks for the
// JSON path and reason in the error.
constexpr double kFrame = 1.0 / 60;

// Counts the calls an animation event makes on it.
class EventProbe : public engine::Component {
    CONVOY_COMPONENT(EventProbe)

public:
    int calls = 0;
    void Hit() { ++calls; }
};

// The string given here is the name that "call" in the controller's JSON refers to, so the two
// must stay the same.
void EventProbe::reflect(engine::TypeBuilder<EventProbe>& t) { t.op("Hit", &EventProbe::Hit); }

// "Rest" stands in place; "x" sends it to "Away", which slides the element to (400, -100) over 0.5 s
// and calls Hit halfway and at its end.
const char* kSlide = R"({
  "parameters": [{"name": "x", "type": "bool", "default": false}],
  "layers": [{"name": "Base", "default": "Rest",
    "states": [{"name": "Rest"},
               {"name": "Away", "clip": "away", "length": 0.5, "move": [400, -100],
                "events": [{"time": 0.5, "call": "Hit"}, {"time": 1, "call": "Hit"}]}],
    "transitions": [{"from": "Rest", "to": "Away", "conditions": [{"parameter": "x", "mode": "if"}]}]}]})";

class StateMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::install_anim(world).is_ok());
        world.types().add<EventProbe>();
        world.types().add<engine::RectTransform>();
        std::shared_ptr<const engine::AnimatorController> c;
        engine::Status s = engine::AnimatorController::parse(kSlide, "slide.json", c);
        ASSERT_TRUE(s.is_ok()) << s.message();
        parent = &world.create_object("Panel");
        // The probe sits on the parent while the Animator sits on the card, so a counted call also
        // proves that events reach components further up.
        probe = parent->add_component<EventProbe>();
        engine::GameObject& card = world.create_object("Card", parent);
        rect = card.add_component<engine::RectTransform>();
        // The start differs from the origin so that the halfway point reveals where the glide
        // began: from y 20 it is (20 - 100) / 2 = -40, from y 0 it would be -50.
        rect->anchoredPosition = {0, 20};
        animator = card.add_component<engine::Animator>();
        animator->controller = engine::AnimatorControllerRef(c);
        // One frame runs while x is still false, so a test starts from an Animator that has
        // already been stepped and not from a fresh one.
        world.frame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }

    engine::World world;
    engine::GameObject* parent = nullptr;
    EventProbe* probe = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(StateMotionTest, AStateGlidesTheElementFromWhereItStoodAndCallsItsEventsOnceEach) {
    animator->set_bool("x", true);
    frames(1);  // the transition is taken; the glide starts from (0, 20)
    ASSERT_EQ(animator->current_state_name(), "Away");
    EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{0, 20}));
    // Event times are fractions of the state's length: 15 frames are 0.25 s of 0.5 s, so the event
    // at 0.5 is due and the one at 1 is not.
    frames(15);  // half the state: eased, so exactly half way
    EXPECT_NEAR(rect->anchoredPosition.x, 200, 1e-6);
    EXPECT_NEAR(rect->anchoredPosition.y, -40, 1e-6);
    EXPECT_EQ(probe->calls, 1) << "the half-way event, on the parent's component";
    frames(15);
    // The end is compared exactly, without a tolerance: the glide must land on its target, not
    // merely close to it.
    EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{400, -100}));
    EXPECT_EQ(probe->calls, 2);
    frames(30);  // the state has ended: nothing moves or fires again
    EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{400, -100}));
    EXPECT_EQ(probe->calls, 2);
}

TEST_F(StateMotionTest, ResetOnEnableStartsOverAtTheDefaultsAndOnlyThen) {
    animator->set_bool("x", true);
    frames(2);
    ASSERT_EQ(animator->current_state_name(), "Away");
    animator->set_enabled(false);
    animator->set_enabled(true);
    EXPECT_EQ(animator->current_state_name(), "Away") << "kept by default";
    animator->resetOnEnable = true;
    // This round switches the whole object off and on, where the first one switched only the
    // component.
    animator->game_object().set_active(false);
    animator->game_object().set_active(true);
    // No frame runs after the object is enabled, so the reset has to happen in the enabling
    // itself.
    EXPECT_EQ(animator->current_state_name(), "Rest");
    // The parameter must go back too: with x still true, the transition out of Rest would be open
    // again.
    EXPECT_FALSE(animator->get_bool("x"));
}

TEST(StateMotionParse, BadMovesAndEventsNameTheirPlace) {
    const struct {
        std::string state;
        std::string fragment;
    } cases[] = {
        {R"("move": [1])", "/layers/0/states/0/move: expected [x, y]"},
        {R"("move": "left")", "/layers/0/states/0/move: expected [x, y]"},
        {R"("events": [{"time": 1.5, "call": "Hit"}])", "/layers/0/states/0/events/0/time: an event's time is a fraction"},
        {R"("events": [{"time": 0.5}])", "/layers/0/states/0/events/0: missing \"call\""},
        {R"("events": [{"call": "Hit", "when": 1}])", "/layers/0/states/0/events/0/when: unknown key"},
        {R"("moveFrom": [1, 2])", "/layers/0/states/0/moveFrom: a start of a move needs \"move\""},
        {R"("move": [0, 0], "moveFrom": [1])", "/layers/0/states/0/moveFrom: expected [x, y]"},
    };
    for (const auto& c : cases) {
        // Each fragment is spliced in after the state's name, so it belongs to the first state of
        // the first layer, which is why the expected paths begin with /layers/0/states/0.
        const std::string text = R"({"layers": [{"name": "Base", "default": "A", "states": [{"name": "A", )" + c.state +
                                 "}]}]}";
        std::shared_ptr<const engine::AnimatorController> out;
        engine::Status s = engine::AnimatorController::parse(text, "bad.json", out);
        ASSERT_FALSE(s.is_ok()) << c.state;
        // Only a part of the message is looked for, so text around the path and reason may change
        // freely.
        EXPECT_NE(s.message().find(c.fragment), std::string::npos) << s.message();
    }
}

}  // namespace
