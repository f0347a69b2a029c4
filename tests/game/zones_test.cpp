// The destination and hook-up zones on the real scene and physics, and the approach check.
#include "app/player_controls.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/level_link/scene_names.h"
#include "game/level_objects/check_for_truck.h"
#include "game/level_objects/parking_manager.h"
#include "game/level_objects/truck_parking.h"
#include "level_visit.h"

namespace convoy_test {
namespace {

using namespace scene_names;

// The bay tests put the truck straight onto the destination object and count fixed 0.02 s frames
// while the gauge fills, then wait out the last second or move the truck away. The hook-up test
// drives in reverse instead, because it needs all four markers occupied at once before one truck
// is swapped for another. The heading test builds a few objects by hand and calls the trigger
// handler directly, without stepping the world.
constexpr double kStep = 0.02;  // one physics step a frame

engine::GameObject* destination(LevelVisit& v) {
    auto zones = v.world.find_objects_of_type<Parking_Manager>();
    return zones.empty() ? nullptr : &zones.front()->game_object();
}

// Puts the truck in the middle of the bay, facing along it.
void teleport_into_bay(LevelVisit& v) {
    engine::GameObject* bay = destination(v);
    ASSERT_NE(bay, nullptr);
    engine::Transform& truck = v.gm().playerCar->transform();
    truck.set_position(bay->transform().position() + engine::Vec3{0, 0.05, 0});
    truck.set_rotation(bay->transform().rotation());
}

TEST(DestinationZone, TheGaugeFillsOnThe334thStayAndCompletesASecondLater) {
    VISIT(v, 2, 0);
    ASSERT_TRUE(v.press_engine_start());
    teleport_into_bay(v);
    engine::Image& gauge = *v.gm().parkingImage;
    int frames = 0;
    // Each stay adds 0.003, so 333 of them come to 0.999. The tolerance ends the loop there even
    // if the sum lands a hair below; without it one more step could run and the gauge would
    // already read 1. The 600 frames cap the wait at 12 s.
    while (gauge.fill() < 0.999 - 1e-9 && frames < 600) {
        v.frames(1, kStep);
        ++frames;
    }
    ASSERT_LT(frames, 600) << "the truck base never stood in the bay";
    EXPECT_TRUE(gauge.enabled());
    EXPECT_NEAR(gauge.fill(), 0.999, 1e-9);  // 333 stays
    v.frames(1, kStep);
    EXPECT_EQ(gauge.fill(), 1.0);  // the 334th, held at 1
    EXPECT_EQ(destination(v)->get_component<engine::MeshRenderer>()->material().mainTexture,
              destination(v)->get_component<Parking_Manager>()->yallowTexture);
    v.seconds(1.1, kStep);
    EXPECT_TRUE(v.completed());
}

TEST(DestinationZone, LeavingDuringTheOneSecondWaitResetsTheGauge) {
    VISIT(v, 2, 0);
    ASSERT_TRUE(v.press_engine_start());
    teleport_into_bay(v);
    // The gauge needs 334 steps of 0.02 s, about 6.7 s, and completion follows a second later, so
    // 7.5 s stops inside that wait.
    v.seconds(7.5, kStep);
    ASSERT_EQ(v.gm().parkingImage->fill(), 1.0);
    v.gm().playerCar->transform().translate({0, 0, 60}, true);
    v.frames(3, kStep);
    EXPECT_EQ(v.gm().parkingImage->fill(), 0);
    EXPECT_FALSE(v.gm().parkingImage->enabled());
    v.seconds(2, kStep);
    EXPECT_FALSE(v.completed());
}

TEST(DestinationZone, IgnoresTheTruckWhileTheLevelIsNotLive) {
    VISIT(v, 2, 0);
    teleport_into_bay(v);
    // The engine was never started, so these 150 steps add nothing; in a live level they would
    // bring the gauge to about 0.45.
    v.seconds(3, kStep);
    EXPECT_EQ(v.gm().parkingImage->fill(), 0);
}

TEST(HookUpZone, BackingTheTruckIntoTheFourMarkersAttachesIt) {
    VISIT(v, 2, 0);
    ASSERT_TRUE(v.press_engine_start());
    ASSERT_TRUE(v.button(kGearButton)->click());  // reverse
    app::PlayerControls::hold(v.world, {0.35, 0, 0, 0});
    int frames = 0;
    while (!v.gm().carAttached && frames < 60 * 40) {
        v.frames(1);
        ++frames;
    }
    app::PlayerControls::hold(v.world, {0, 1, 0, 0});
    ASSERT_TRUE(v.gm().carAttached) << "the truck never stood in all four markers";
    auto* first = v.world.find(kHookUpMarker1)->get_component<TruckParking>();
    EXPECT_TRUE(first->col1 && first->col2 && first->col3 && first->col4);
    // The gauge fills and the hook-up swaps in the prepared rig.
    engine::Ref<engine::GameObject> old_truck = v.gm().playerCar.get();
    // The Ref turns false once its object is destroyed, so the check below can tell a removed
    // truck from a hidden one.
    v.seconds(4);
    EXPECT_FALSE(old_truck);
    ASSERT_TRUE(v.gm().playerCar);
    EXPECT_TRUE(v.gm().playerCar->active_in_hierarchy());
    EXPECT_TRUE(v.gm().playerCar->is_descendant_of(*v.world.find(kAfter)));
}

struct Heading {
    double truck, zone;
    bool off;
};

TEST(ApproachCheck, ComparesHeadingsTheShortWayRound) {
    engine::World w;
    w.types().add<CheckForTruck>();
    engine::GameObject& zone = w.create_object(kCheckFor);
    engine::GameObject& hint = w.create_object("Hint", &zone);
    engine::GameObject& message = w.create_object("Message");
    auto* check = zone.add_component<CheckForTruck>();
    check->messagePanel = &message;
    engine::GameObject& base = w.create_object(kBaseCollider);
    auto* collider = base.add_component<engine::BoxCollider>();
    // The limit lies between 44 and 50 degrees: 54 against 10 passes, 60 against 10 doesn't. 355
    // against 10 is 345 apart as plain numbers but 15 the short way, so it passes; 200 against 10
    // is 170 apart and is off.
    for (Heading h : {Heading{355, 10, false}, {10, 355, false}, {60, 10, true}, {10, 300, true}, {200, 10, true},
                      {54, 10, false}, {0, 0, false}}) {
        SCOPED_TRACE(std::to_string(h.truck) + " vs " + std::to_string(h.zone));
        message.set_active(false);
        hint.set_active(false);
        zone.transform().set_euler_angles({0, h.zone, 0});
        base.transform().set_euler_angles({0, h.truck, 0});
        check->on_trigger_enter(*collider);
        EXPECT_EQ(message.active_self(), h.off);
        EXPECT_EQ(hint.active_self(), !h.off);
    }
}

}  // namespace
}  // namespace convoy_test
