// Lookups by name, tag, path, index and type: scene-wide ones see active objects only, child
// lookups see inactive children too.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "probe.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::World;

struct Level {
    World w;
    GameObject* level1;
    GameObject* level2;
    GameObject* truck_a;
    GameObject* truck_b;
    GameObject* hidden_cam;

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
    EXPECT_EQ(l.w.find_object_of_type<Probe>(), l.truck_b->get_component<Probe>());

    l.level1->set_active(false);
    EXPECT_EQ(l.w.find("Truck"), l.truck_b);
    EXPECT_EQ(l.w.find_all_with_tag("levelObj"), (std::vector<GameObject*>{l.level2}));
    EXPECT_EQ(l.w.find("Level1/Truck"), nullptr);
    l.level1->set_active(true);
    EXPECT_EQ(l.w.find_all_with_tag("PlayerCar"), (std::vector<GameObject*>{l.truck_a, l.truck_b}));
    EXPECT_EQ(l.w.find("Level2/Truck"), l.truck_b);
    EXPECT_EQ(l.w.find_objects_of_type<Probe>().size(), 1u);
}

TEST(Lookup, ChildLookupsSeeInactiveChildren) {
    Level l;
    EXPECT_EQ(l.truck_a->find_child("CamPos"), l.hidden_cam);
    EXPECT_EQ(l.level1->find_child("Truck/CamPos"), l.hidden_cam);
    EXPECT_EQ(l.level1->child(0), l.truck_a);
    EXPECT_EQ(l.level1->child(5), nullptr);
    EXPECT_EQ(l.w.scene().find_path("Level1/Truck/CamPos"), l.hidden_cam);
    EXPECT_EQ(l.hidden_cam->path(), "Level1/Truck/CamPos");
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
    EXPECT_EQ(pole.path(), "Level1/Flag[2]/Pole");
    EXPECT_EQ(flag_b.path(), "Level1[2]/Flag");
    for (GameObject* o : {&flag1, &flag2, &pole, &flag_b}) EXPECT_EQ(l.w.scene().find_path(o->path()), o) << o->path();
}

TEST(Lookup, NearestAncestorComponent) {
    Level l;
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
    EXPECT_NEAR(b.transform().local_position().x, -5, 1e-9);
    b.set_parent(nullptr);
    EXPECT_EQ(w.scene().roots().back().get(), &b);
}

struct EulerCase {
    engine::Vec3 in;
    engine::Vec3 out;
};

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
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
