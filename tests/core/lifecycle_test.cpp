// The order of lifecycle callbacks, deferred destroys, copies and objects that outlive a scene.
#include <gtest/gtest.h>

#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "probe.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::World;

constexpr double kFrame = 1.0 / 60;

// Adds a probe with its journal set before its first callback.
Probe& probe_on(GameObject& o, Journal& j, const std::string& label) {
    const bool active = o.active_self();
    o.set_active(false);
    auto* p = o.add_component<Probe>();
    p->journal = &j;
    p->label = label;
    o.set_active(active);
    return *p;
}

TEST(Lifecycle, StartRunsBeforeTheFirstStepNeverInsideTheEnablingCall) {
    Journal j;  // outlives the world, whose end still writes to it
    World w;
    GameObject& o = w.create_object("A");
    Probe& p = probe_on(o, j, "a");
    // awake and enable come with add_component; start waits for the frame.
    EXPECT_EQ(j, (Journal{"a.awake", "a.enable"}));
    p.quiet_frames = false;
    w.frame(kFrame);
    w.frame(kFrame);
    EXPECT_EQ(j, (Journal{"a.awake", "a.enable", "a.start", "a.update", "a.late", "a.fixed", "a.update", "a.late"}));
}

// Enables another component from inside start.
class Enabler : public engine::Component {
    CONVOY_COMPONENT(Enabler)

public:
    Probe* other = nullptr;
    Journal* journal = nullptr;
    void start() override {
        journal->push_back("enabler.start begins");
        other->set_enabled(true);
        journal->push_back("enabler.start returns");
    }
};

void Enabler::reflect(engine::TypeBuilder<Enabler>&) {}

TEST(Lifecycle, AComponentEnabledDuringAStartStartsAfterThatStartReturns) {
    Journal j;  // outlives the world, whose end still writes to it
    World w;
    GameObject& o = w.create_object("A");
    auto* e = o.add_component<Enabler>();
    Probe& p = probe_on(o, j, "b");
    p.set_enabled(false);
    j.clear();
    e->other = &p;
    e->journal = &j;
    w.frame(kFrame);
    EXPECT_EQ(j, (Journal{"enabler.start begins", "b.enable", "enabler.start returns", "b.start"}));
}

TEST(Lifecycle, FrameCallbacksReachOnlyEnabledComponentsOnActiveObjects) {
    Journal j;  // outlives the world, whose end still writes to it
    World w;
    GameObject& parent = w.create_object("Parent");
    GameObject& child = w.create_object("Child", &parent);
    Probe& a = probe_on(child, j, "a");
    Probe& b = probe_on(parent, j, "b");
    w.frame(kFrame);
    a.quiet_frames = b.quiet_frames = false;
    j.clear();

    parent.set_active(false);
    EXPECT_FALSE(child.active_in_hierarchy());
    EXPECT_TRUE(child.active_self());
    b.set_enabled(false);  // already off with its object: no second disable
    w.frame(kFrame);
    EXPECT_EQ(j, (Journal{"b.disable", "a.disable"}));

    j.clear();
    parent.set_active(true);
    w.frame(engine::Time::kFixedStep);
    EXPECT_EQ(j, (Journal{"a.enable", "a.fixed", "a.update", "a.late"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    Journal j;  // outlives the world, whose end still writes to it
    World w;
    GameObject& o = w.create_object("Doomed");
    GameObject& c = w.create_object("Child", &o);
    Probe& p = probe_on(c, j, "p");
    engine::Ref<GameObject> ref = &o;
    engine::Ref<Probe> pref = &p;
    w.frame(kFrame);
    j.clear();

    w.destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_EQ(w.find("Doomed"), &o);
    w.frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(w.find("Doomed"), nullptr);
    EXPECT_EQ(j, (Journal{"p.disable", "p.destroy"}));
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
    World w;
    GameObject& o = w.create_object("Later");
    engine::Ref<GameObject> ref = &o;
    w.time().set_time_scale(0.5);
    w.destroy(o, 1.0);
    for (int i = 0; i < 119; ++i) w.frame(kFrame);  // 0.99 s of game time
    EXPECT_TRUE(ref);
    w.frame(kFrame);
    w.frame(kFrame);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, OneComponentCanBeDestroyedAlone) {
    Journal j;  // outlives the world, whose end still writes to it
    World w;
    GameObject& o = w.create_object("Keeper");
    Probe& p = probe_on(o, j, "p");
    engine::Ref<Probe> ref = &p;
    w.destroy(p);
    w.frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.get_component<Probe>(), nullptr);
    EXPECT_EQ(w.find("Keeper"), &o);
}

TEST(Lifecycle, InstantiateCopiesFieldsAndPointsInnerReferencesAtTheCopy) {
    Journal j;  // outlives the world, whose end still writes to it
    World w;
    GameObject& tmpl = w.create_object("Truck");
    GameObject& cam = w.create_object("CamPos", &tmpl);
    GameObject& outside = w.create_object("Road");
    Probe& p = probe_on(tmpl, j, "tmpl");
    p.count = 4;
    p.codes = {1, 2};
    p.target = &cam;
    p.partner = &probe_on(outside, j, "road");
    cam.set_active(false);

    GameObject& copy = w.instantiate(tmpl, {10, 0, 5}, engine::Quat::euler(0, 90, 0));
    auto* cp = copy.get_component<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(copy.name(), "Truck(Clone)");
    EXPECT_EQ(cp->count, 4);
    EXPECT_EQ(cp->codes, (std::vector<int>{1, 2}));
    EXPECT_EQ(cp->target.get(), copy.find_child("CamPos"));  // inside the copy: remapped
    EXPECT_EQ(cp->partner.get(), p.partner.get());            // outside: kept
    EXPECT_FALSE(copy.find_child("CamPos")->active_self());
    EXPECT_NEAR(copy.transform().position().x, 10, 1e-9);
    EXPECT_NEAR(copy.transform().euler_angles().y, 90, 1e-9);
    EXPECT_FALSE(cp->started());
    w.frame(kFrame);
    EXPECT_TRUE(cp->started());
}

TEST(Lifecycle, ObjectsKeptAcrossScenesSurviveASwitch) {
    Journal j;  // outlives the world, whose end still writes to it
    World w;
    GameObject& keep = w.create_object("AdManager");
    GameObject& lose = w.create_object("Level");
    probe_on(lose, j, "lose");
    w.keep_across_scenes(keep);
    engine::Ref<GameObject> kept = &keep, lost = &lose;
    w.switch_to(std::make_unique<engine::Scene>(w, "next", 1));
    EXPECT_TRUE(kept);
    EXPECT_FALSE(lost);
    EXPECT_EQ(w.find("AdManager"), &keep);
    EXPECT_EQ(j, (Journal{"lose.awake", "lose.enable", "lose.disable", "lose.destroy"}));
}

// Moves its own object out of the scene while the scene wakes, as a single-instance manager does.
// Per-frame callbacks declared the ways component classes declare them: kept private after the
// class macro, in a class between, or only some of them. Each counts the calls it gets.
class Counter : public engine::Component {
    CONVOY_COMPONENT(Counter)

public:
    int updates = 0, steps = 0, lates = 0;
};

void Counter::reflect(engine::TypeBuilder<Counter>&) {}

class PrivateUpdate : public Counter {
    CONVOY_COMPONENT(PrivateUpdate)
    void update() override { ++updates; }
};

void PrivateUpdate::reflect(engine::TypeBuilder<PrivateUpdate>& t) { t.base<Counter>(); }

class Stepper : public Counter {
    CONVOY_COMPONENT(Stepper)

public:
    void fixed_update() override { ++steps; }
    void late_update() override { ++lates; }
};

void Stepper::reflect(engine::TypeBuilder<Stepper>& t) { t.base<Counter>(); }

class InheritsSteps : public Stepper {
    CONVOY_COMPONENT(InheritsSteps)
};

void InheritsSteps::reflect(engine::TypeBuilder<InheritsSteps>& t) { t.base<Stepper>(); }

TEST(Lifecycle, FrameCallbacksReachEveryClassThatDeclaresThemHoweverItDoes) {
    World w;
    Counter* counters[] = {w.create_object("a").add_component<PrivateUpdate>(),
                           w.create_object("b").add_component<Stepper>(),
                           w.create_object("c").add_component<InheritsSteps>()};
    for (int i = 0; i < 3; ++i) w.frame(engine::Time::kFixedStep);
    const int expected[][3] = {{3, 0, 0}, {0, 3, 3}, {0, 3, 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(counters[i]->updates, expected[i][0]) << counters[i]->class_name();
        EXPECT_EQ(counters[i]->steps, expected[i][1]) << counters[i]->class_name();
        EXPECT_EQ(counters[i]->lates, expected[i][2]) << counters[i]->class_name();
    }
}

class Keeper : public engine::Component {
    CONVOY_COMPONENT(Keeper)

public:
    void awake() override { world().keep_across_scenes(game_object()); }
};

void Keeper::reflect(engine::TypeBuilder<Keeper>&) {}

TEST(Lifecycle, ARootThatLeavesTheSceneWhileItWakesSkipsNoOtherRoot) {
    World w;
    w.types().add<Keeper>();
    w.types().add<Probe>();
    auto scene = std::make_unique<engine::Scene>(w, "s", 1);
    engine::Status s = engine::SceneLoader(w).load_text(
        R"({"objects": [{"name": "Ads", "components": [{"type": "Keeper"}]},
                        {"name": "Next", "components": [{"type": "Probe"}]}]})",
        "s.json", *scene);
    ASSERT_TRUE(s) << s.message();
    w.switch_to(std::move(scene));
    EXPECT_EQ(&w.find("Ads")->scene(), &w.persistent());
    w.frame(kFrame);
    EXPECT_TRUE(w.find("Next")->get_component<Probe>()->started());
}

}  // namespace
}  // namespace convoy_test
