// Lookups by name, tag, path, index and type: scene-wide ones see active objects only, child
// lookups see inactive children too.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "probe.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::World;

// Two tagged roots, each with a child named Truck, so a lookup by name or tag has two candidates
// and a test can tell which one wins. The pointers lead to objects made by w and are of use only
// while it lives.
struct Level {
    World w;
    GameObject* level1;
    GameObject* level2;
    GameObject* truck_a;
    GameObject* truck_b;
    GameObject* hidden_cam;

    // The order of creation matters: level1 comes before level2, and the tests expect truck_a as
    // the first match because of it. The two Probes sit on hidden_cam, which is switched off, and
    // on truck_b, which is shown.
    Level() {
        level1 = &w.create_object("Level1");
        level2 = &w.create_object("Level2");
        level1->set_tag("levelObj");
        level2->set_tag("levelObj");
        truck_a = &w.create_object("Truck", level1);
        truck_b = &w.create_object("Truck", level2);
        truck_a->set_tag("PlayerCar");
        truck_b->set_tag("PlayerCar");
        hidden_cam = &w.create_object("CamPos", truck_a);
        hidden_cam->add_component<Probe>();
        hidden_cam->set_active(false);
        truck_b->add_component<Probe>();
    }
};

TEST(Lookup, SceneWideLookupsSeeActiveObjectsOnly) {
    Level l;
    EXPECT_EQ(l.w.find("Truck"), l.truck_a);
    EXPECT_EQ(l.w.find_with_tag("PlayerCar"), l.truck_a);
    EXPECT_EQ(l.w.find("CamPos"), nullptr);
    // The Probe on hidden_cam comes earlier in scene order, but its object is switched off, so the
    // one on truck_b is the answer.
    EXPECT_EQ(l.w.find_object_of_type<Probe>(), l.truck_b->get_component<Probe>());

    // Hiding the root also takes truck_a out of the lookups, though its own flag was not touched.
    // The search by name then falls through to truck_b, and a path through the hidden root finds
    // nothing.
    l.level1->set_active(false);
    EXPECT_EQ(l.w.find("Truck"), l.truck_b);
    EXPECT_EQ(l.w.find_all_with_tag("levelObj"), (std::vector<GameObject*>{l.level2}));
    EXPECT_EQ(l.w.find("Level1/Truck"), nullptr);
    l.level1->set_active(true);
    EXPECT_EQ(l.w.find_all_with_tag("PlayerCar"), (std::vector<GameObject*>{l.truck_a, l.truck_b}));
    EXPECT_EQ(l.w.find("Level2/Truck"), l.truck_b);
    // Showing level1 again does not bring back hidden_cam, which is off by its own flag, so only
    // the Probe on truck_b counts.
    EXPECT_EQ(l.w.find_objects_of_type<Probe>().size(), 1u);
}

TEST(Lookup, ChildLookupsSeeInactiveChildren) {
    Level l;
    EXPECT_EQ(l.truck_a->find_child("CamPos"), l.hidden_cam);
    EXPECT_EQ(l.level1->find_child("Truck/CamPos"), l.hidden_cam);
    EXPECT_EQ(l.level1->child(0), l.truck_a);
    // An index past the last child gives null, so callers can probe without asking for the count
    // first.
    EXPECT_EQ(l.level1->child(5), nullptr);
    // Unlike World::find, the scene's find_path also reaches inactive objects.
    EXPECT_EQ(l.w.scene().find_path("Level1/Truck/CamPos"), l.hidden_cam);
    EXPECT_EQ(l.hidden_cam->path(), "Level1/Truck/CamPos");
    // Without the argument the search leaves out inactive children, and hidden_cam holds the only
    // Probe below level1. Passing true lets them in.
    EXPECT_EQ(l.level1->get_component_in_children<Probe>(), nullptr);
    EXPECT_EQ(l.level1->get_component_in_children<Probe>(true), l.hidden_cam->get_component<Probe>());
}

TEST(Lookup, PrintedPathsOfSameNamedSiblingsReadBackToTheSameObject) {
    Level l;
    GameObject& second_level1 = l.w.create_object("Level1");
    GameObject& flag1 = l.w.create_object("Flag", l.level1);
    GameObject& flag2 = l.w.create_object("Flag", l.level1);
    GameObject& pole = l.w.create_object("Pole", &flag2);
    GameObject& flag_b = l.w.create_object("Flag", &second_level1);
    EXPECT_EQ(flag1.path(), "Level1/Flag");
    // The index counts from 1 among siblings of the same name only: flag2 is the third child of
    // level1, after Truck and the first Flag, yet prints as Flag[2]. The first of a name prints
    // without an index.
    EXPECT_EQ(pole.path(), "Level1/Flag[2]/Pole");
    // Roots count as siblings of each other, so the second root named Level1 gets an index too.
    EXPECT_EQ(flag_b.path(), "Level1[2]/Flag");
    for (GameObject* o : {&flag1, &flag2, &pole, &flag_b}) EXPECT_EQ(l.w.scene().find_path(o->path()), o) << o->path();
}

TEST(Lookup, NearestAncestorComponent) {
    Level l;
    // A second Probe higher up the chain, so that a search which went on to the root would return
    // the wrong one.
    auto* top = l.level2->add_component<Probe>();
    GameObject& wheel = l.w.create_object("Wheel", l.truck_b);
    EXPECT_EQ(wheel.get_component_in_parent<Probe>(), l.truck_b->get_component<Probe>());
    EXPECT_NE(wheel.get_component_in_parent<Probe>(), top);
}

TEST(Lookup, ReparentingKeepsTheWorldPose) {
    World w;
    GameObject& a = w.create_object("A");
    GameObject& b = w.create_object("B");
    a.transform().set_position({10, 0, 0});
    a.transform().set_euler_angles({0, 90, 0});
    b.transform().set_position({10, 0, 5});
    b.set_parent(&a);
    EXPECT_NEAR(b.transform().position().z, 5, 1e-9);
    // The offset from a to b is 5 along +Z in world space. Yaw 90 turns +Z into +X, so its inverse
    // turns +Z into -X, and b ends up at local x = -5.
    EXPECT_NEAR(b.transform().local_position().x, -5, 1e-9);
    b.set_parent(nullptr);
    // Taking the parent away puts the object at the end of the roots, not back at an earlier
    // place.
    EXPECT_EQ(w.scene().roots().back().get(), &b);
}

// A second class below Probe: lookups by type find subclasses too, in scene order among the rest.
class Echo : public Probe {
    CONVOY_COMPONENT(Echo)
};

// Declares Probe as the base in the type description; Echo adds no fields of its own.
void Echo::reflect(engine::TypeBuilder<Echo>& t) { t.base<Probe>(); }

// The labels of what each lookup by type finds, in order.
std::string found_probes(World& w) {
    // Each Probe label is followed by a space, then comes the bar, then each Echo label with a
    // space before it: "a b c | c". With nothing found the result is just "|".
    std::string out;
    for (Probe* p : w.find_objects_of_type<Probe>()) out += p->label + " ";
    out += "|";
    for (Echo* e : w.find_objects_of_type<Echo>()) out += " " + e->label;
    Probe* first = w.find_object_of_type<Probe>();
    // The same search through the type table instead of the template. A differing first result
    // adds text that no expected string contains, so the calling test fails.
    engine::Component* by_table = w.find_object_of_type(*w.types().find("Probe"));
    if (first != by_table) out += " (first lookups disagree)";
    return out;
}

// Lookups by type are served from lists kept by the world: every kind of change to the scene
// must show in the very next lookup, callbacks in between included.
TEST(Lookup, TypeLookupsFollowEveryChangeOfTheScene) {
    World w;
    GameObject& a = w.create_object("A");
    GameObject& b = w.create_object("B", &a);
    GameObject& c = w.create_object("C");
    GameObject& d = w.create_object("D");
    auto label = [](Probe* p, const char* name) { p->label = name; };
    label(a.add_component<Probe>(), "a");
    label(b.add_component<Probe>(), "b");
    label(c.add_component<Echo>(), "c");
    label(d.add_component<Probe>(), "d");
    // Hidden before the first lookup, so its label must be missing until a later step shows it.
    d.set_active(false);
    EXPECT_EQ(found_probes(w), "a b c | c");

    // One change to the scene and the string found_probes must give right after it.
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* found;
    };
    // The steps build on each other, so their order is part of the test. Moving b under d lists it
    // after d, because children follow their parent. A component switched off is still found; only
    // hiding its object removes it. The copy of a becomes the last root, and its plain Probe keeps
    // the label "a". An object kept across scenes is listed after the scene's own, so a and a2
    // move to the end. Destroying d takes its child b along. The destroy steps run a frame before
    // they look.
    const Step steps[] = {
        {"hide a root", [&] { a.set_active(false); }, "c | c"},
        {"show it again", [&] { a.set_active(true); }, "a b c | c"},
        {"show a hidden one", [&] { d.set_active(true); }, "a b c d | c"},
        {"move a child", [&] { b.set_parent(&d); }, "a c d b | c"},
        {"add to a shown object", [&] { label(a.add_component<Echo>(), "a2"); }, "a a2 c d b | a2 c"},
        {"switch one off", [&] { a.get_component<Echo>()->set_enabled(false); }, "a a2 c d b | a2 c"},
        {"destroy a component", [&] { w.destroy(*c.get_component<Echo>()); w.frame(1.0 / 60); }, "a a2 d b | a2"},
        {"copy an object", [&] { label(w.instantiate(a).get_component<Echo>(), "copy"); }, "a a2 d b a copy | a2 copy"},
        {"keep one across scenes", [&] { w.keep_across_scenes(a); }, "d b a copy a a2 | copy a2"},
        {"destroy an object", [&] { w.destroy(d); w.frame(1.0 / 60); }, "a copy a a2 | copy a2"},
        {"move under a hidden parent", [&] { c.set_active(false); a.set_parent(&c); }, "a copy | copy"},
        {"switch scenes", [&] { w.switch_to(std::make_unique<engine::Scene>(w, "Next", 1)); }, "|"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(found_probes(w), step.found) << step.what;
    }
}

// Adds a probe when it runs and looks for it at once, in the middle of the frame's walk.
class Adder : public engine::Component {
    CONVOY_COMPONENT(Adder)

public:
    // Works in the middle of update, when the world is still walking its components: the new Probe
    // must be in the very next lookup without disturbing that walk.
    void update() override {
        GameObject& o = world().create_object("Added");
        added = o.add_component<Probe>();
        seen = world().find_objects_of_type<Probe>().size();
    }
    Probe* added = nullptr;
    std::size_t seen = 0;
};

void Adder::reflect(engine::TypeBuilder<Adder>&) {}

TEST(Lookup, AComponentAddedDuringTheFrameIsFoundAtOnceAndRunsFromTheNextFrame) {
    Journal journal;  // outlives the world, whose end the probe writes down
    World w;
    auto* adder = w.create_object("Adder").add_component<Adder>();
    w.frame(1.0 / 60);
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->seen, 1u);
    // The journal is attached only now. Whatever the probe went through while it had none was
    // dropped by note, so awake and enable do not appear below.
    adder->added->journal = &journal;
    // Stops the adder, or the second frame would create another Probe and the count at the end
    // would be 2.
    adder->set_enabled(false);
    w.frame(1.0 / 60);
    // A start in the first frame would have been lost for want of a journal, so this entry shows
    // that it ran in the second. The updates are missing because quiet_frames is on.
    EXPECT_EQ(journal, (Journal{"probe.start"}));
    EXPECT_EQ(w.find_objects_of_type<Probe>().size(), 1u);
}

// World values worked out from the locals up the chain, with nothing kept on the way.
engine::Vec3 point_through(const engine::Transform& t, const engine::Vec3& local) {
    // Scale, then rotation, then translation, and the result is handed to the parent as a point in
    // its space until a root is reached.
    const engine::Vec3 in_parent = t.local_position() + t.local_rotation() * local.scaled(t.local_scale());
    return t.parent() ? point_through(*t.parent(), in_parent) : in_parent;
}

// The parent's rotation goes on the left, since it is applied after the local one.
engine::Quat rotation_through(const engine::Transform& t) {
    return t.parent() ? rotation_through(*t.parent()) * t.local_rotation() : t.local_rotation();
}

// Transforms keep their world position and rotation once worked out: after any change anywhere up
// the chain (a local value, a parent link, a world pose set through the parents) the next reading
// must give exactly the numbers worked out afresh.
TEST(Transform, KeptWorldValuesFollowEveryChangeUpTheChain) {
    World w;
    // A fixed seed repeats the same draws, so the change number in a failure message can be found
    // again.
    engine::Random random(7);
    GameObject& r = w.create_object("R");
    GameObject& a = w.create_object("A", &r);
    GameObject& b = w.create_object("B", &a);
    GameObject& s = w.create_object("S");
    // Two separate chains at the start, R-A-B-C and S-T, which the parent changes then mix.
    std::vector<GameObject*> all = {&r, &a, &b, &w.create_object("C", &b), &s, &w.create_object("T", &s)};
    // The upper end of the integer range is excluded, so the size itself is a valid limit for an
    // index.
    auto any = [&] { return all[static_cast<std::size_t>(random.range(0, static_cast<int>(all.size())))]; };
    auto some = [&](double lo, double hi) { return engine::Vec3{random.range(lo, hi), random.range(lo, hi), random.range(lo, hi)}; };
    for (int i = 0; i < 600; ++i) {
        engine::Transform& t = any()->transform();
        const int change = random.range(0, 6);
        switch (change) {
            case 0: t.set_local_position(some(-10, 10)); break;
            case 1: t.set_local_euler_angles(some(0, 360)); break;
            case 2: t.set_local_scale(some(0.5, 2)); break;
            case 3: t.set_position(some(-10, 10)); break;
            case 4: t.rotate(some(-30, 30)); break;
            // Kind 5, the last that range(0, 6) can give. One time in five the object becomes a
            // root. Otherwise the new parent may be the object itself or one below it; the checks
            // read the parent links afresh, so they hold whatever set_parent makes of that.
            default: t.game_object().set_parent(random.value() < 0.2 ? nullptr : any(), random.value() < 0.5); break;
        }
        // Reading every object after every change also fills in the kept values, so the next
        // change meets values that could have gone stale.
        for (const GameObject* o : all) {
            const engine::Transform& x = o->transform();
            // An object's own rotation and scale do not move its origin, so the walk starts at the
            // parent with the local position.
            const engine::Vec3 position = x.parent() ? point_through(*x.parent(), x.local_position()) : x.local_position();
            // The comparison is exact, with no tolerance, so the helpers above must keep their
            // order of arithmetic; an equal formula grouped differently could differ in the last
            // bit.
            ASSERT_EQ(x.position(), position) << o->name() << " after change " << i << " (" << change << ")";
            ASSERT_EQ(x.rotation(), rotation_through(x)) << o->name() << " after change " << i << " (" << change << ")";
        }
    }
}

struct EulerCase {
    engine::Vec3 in;
    engine::Vec3 out;
};

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    // Negative angles gain a full turn and large ones lose it: -90 reads back as 270, -10 as 350,
    // 370 as 10 and 360 as 0.
    for (const EulerCase& c : {EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                               EulerCase{{-10, 370, 0}, {350, 10, 0}}, EulerCase{{0, 360, 0}, {0, 0, 0}}}) {
        const engine::Vec3 e = engine::Quat::euler(c.in).euler_angles();
        EXPECT_NEAR(e.x, c.out.x, 1e-6) << c.in.x;
        EXPECT_NEAR(e.y, c.out.y, 1e-6) << c.in.y;
        EXPECT_NEAR(e.z, c.out.z, 1e-6) << c.in.z;
    }
    // Yaw 90 turns +Z into +X.
    const engine::Vec3 f = engine::Quat::euler(0, 90, 0) * engine::Vec3::forward();
    EXPECT_NEAR(f.x, 1, 1e-9);
}

}  // namespace
}  // namespace convoy_test
