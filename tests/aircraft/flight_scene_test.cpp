// The aircraft in its scene: any collision (runway, hangar, hill, mast) puts it back at the start
// with zero rotation while a parked aircraft never collides; a script flies it by the named inputs;
// the camera rig rides on it; and each control moves its part of the model through the animators.
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "app/scenario_runner.h"
#include "engine/core/quat.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "flight_fixture.h"

namespace {

using convoy_test::FlightScene;
using engine::Vec3;

// Counts the aircraft's collisions as the physics hands them out.
class CrashCount : public engine::Component {
    CONVOY_COMPONENT(CrashCount)

public:
    // Public, so the crash test can set it back to 0 between placements that share one counter.
    int crashes = 0;
    // The collision's details are ignored; the count rises by one for each call on the object that
    // carries this component.
    void on_collision_enter(const engine::Collision&) override { ++crashes; }
};

// Nothing is described for reflection, because the tests read the count directly in C++.
void CrashCount::reflect(engine::TypeBuilder<CrashCount>&) {}

double distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }

// How far a part's local pose is from another: its move, its turn (as two axes), its scale change.
double pose_change(const engine::Transform& t, const Vec3& position, const engine::Quat& rotation, const Vec3& scale) {
    // The two turned axes fix a rotation fully and avoid comparing quaternions by component, where
    // q and -q are the same turn. A turn about x moves only the y axis: 90 degrees gives about
    // 1.41, while the same turn about z moves both axes and gives about 2.83.
    return distance(t.local_position(), position) + distance(t.local_rotation() * Vec3{1, 0, 0}, rotation * Vec3{1, 0, 0}) +
           distance(t.local_rotation() * Vec3{0, 1, 0}, rotation * Vec3{0, 1, 0}) + distance(t.local_scale(), scale);
}

class FlightSceneTest : public FlightScene {
protected:
    // The type is registered with the world before the component is added to the aircraft's own
    // object, so it receives the aircraft's collisions. Call this before the frames that are to be
    // counted.
    CrashCount& count_crashes() {
        world.types().add<CrashCount>();
        return *plane->game_object().add_component<CrashCount>();
    }
};

// Ten seconds of game time. The position alone would not do as proof, since a collision also ends
// at the start position; the count tells the two apart.
TEST_F(FlightSceneTest, AParkedAircraftNeverCollides) {
    CrashCount& count = count_crashes();
    frames(600);
    EXPECT_EQ(count.crashes, 0);
    EXPECT_LT(distance(plane->transform().position(), ZEVAVO_PLANE_SCRIPT::kStartPosition), 1e-9);
}

TEST_F(FlightSceneTest, AnyCollisionPutsTheAircraftBackAtTheStartWithZeroRotation) {
    struct Case {
        const char* what;
        Vec3 position;
        Vec3 euler;
        int within;  // frames
    };
    // Each placement gives position, Euler angles and a frame limit, which is generous: 120 frames
    // are two seconds.
    const Case cases[] = {
        {"nose down into the runway", {203, 55, 180}, {0, 0, 5}, 120},
        {"into a hangar", {110, 60, 250}, {0, 90, 0}, 200},
        {"into a hill", {-350, 60, -100}, {0, -90, 0}, 300},
        {"into a radio mast", {-480, 70, 230}, {0, 0, 0}, 200},
    };
    CrashCount& count = count_crashes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one world and one counter, so the count of the case before must not end
        // this one early.
        count.crashes = 0;
        plane->transform().set_position(c.position);
        plane->transform().set_euler_angles(c.euler);
        // The speed and the flying flag are set by hand to values that differ from the reset ones,
        // so the checks for 0 and false below prove that the collision changed them.
        plane->forward_speed = -0.5f;
        plane->is_flying = true;
        int frame = 0;
        // Stops right after the first frame with a collision, so the reset must already be done
        // within that same frame.
        for (; frame < c.within && count.crashes == 0; ++frame) frames(1);
        ASSERT_GT(count.crashes, 0) << "no collision in " << c.within << " frames";
        // The counter holds the number of frames run. A collision in the very first frame leaves
        // it at 1, which means the placement itself overlapped something.
        EXPECT_GT(frame, 1) << "collided where it was put";
        EXPECT_LT(distance(plane->transform().position(), ZEVAVO_PLANE_SCRIPT::kStartPosition), 1e-6);
        EXPECT_LT(distance(plane->transform().euler_angles(), Vec3{}), 1e-6);
        EXPECT_EQ(plane->forward_speed, 0);
        EXPECT_FALSE(plane->is_flying);
        // Back on the ground at the start it stays put: no second collision there.
        const int before = count.crashes;
        frames(100);
        EXPECT_EQ(count.crashes, before);
        EXPECT_LT(distance(plane->transform().position(), ZEVAVO_PLANE_SCRIPT::kStartPosition), 1e-6);
    }
}

// A script flies by the same names the aircraft reads, or by the keys the settings put behind them.
TEST_F(FlightSceneTest, AScriptFliesByTheNamedButtonsAndAxesAndByTheirKeys) {
    // Throttle for 240 frames (4 s) gets the aircraft airborne, the pad axis is then pushed for a
    // single frame to raise the gear, and X is pressed as a raw key instead of by its button name.
    std::istringstream script(
        "button \"xbox y button\" down\n"
        "frames 240\n"
        "axis \"Dpad down button\" -1\n"
        "frames 1\n"
        "axis \"Dpad down button\" 0\n"
        "button \"xbox y button\" up\n"
        "key X down\n"
        "frames 3\n"
        "print \"ZEVAVO PLANE\" ZEVAVO_PLANE_SCRIPT is_flying\n");
    std::ostringstream out, err;
    app::ScenarioRunner runner(world, convoy_test::kFrame, out, err);
    // A result of 0 means the whole script ran; otherwise the runner's error text goes into the
    // failure message.
    ASSERT_EQ(runner.run(script, "flight.convoy"), 0) << err.str();
    EXPECT_LT(plane->transform().position().x, ZEVAVO_PLANE_SCRIPT::kStartPosition.x - 20);
    EXPECT_NE(out.str().find("is_flying = true"), std::string::npos) << out.str();
    EXPECT_FALSE(flag("ZEVAVO PLANE WHEELS BOOL")) << "the gear did not go up";
    EXPECT_TRUE(flag("ZEVAVO PLANE WEAPONS DOOR BOOL")) << "the X key did not open the bay";
}

TEST_F(FlightSceneTest, TheCameraRigRidesOnTheAircraftTurnedByTheRightStick) {
    engine::GameObject* rig = world.find("zevavo plane main camera parent object");
    ASSERT_NE(rig, nullptr);
    ASSERT_EQ(plane->plane_camera_parent.get(), rig);
    ASSERT_NE(rig->get_component_in_children<engine::Camera>(), nullptr);
    // The throttle stays held after this call, so the aircraft goes on flying while the sticks are
    // moved.
    ASSERT_TRUE(take_off());
    axis("Vertical", -0.3);
    axis("Horizontal", 0.4);
    axis("Horizontal right stick", 0.25);
    axis("Vertical right stick", -0.5);
    frames(20);
    const engine::Transform& t = plane->transform();
    EXPECT_LT(distance(rig->transform().position(), t.position()), 1e-6);
    const Vec3 angles = t.euler_angles();
    // The right stick is added to the aircraft's own Euler angles at 179 degrees for full
    // deflection: 0.25 gives 44.75 about y and -0.5 gives -89.5 about z.
    const engine::Quat expected = engine::Quat::euler(angles + Vec3{0, 179 * 0.25, 179 * -0.5});
    for (const Vec3& v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}}) {
        EXPECT_LT(distance(rig->transform().rotation() * v, expected * v), 1e-4);
    }
}

TEST_F(FlightSceneTest, EachControlMovesItsPartsOfTheModel) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<const char*> parts;
    };
    const std::vector<Case> cases = {
        {"stick right", [&] { axis("Horizontal", 1); }, {"AileronL", "AileronR"}},
        {"stick back", [&] { axis("Vertical", -1); }, {"Elevator"}},
        {"left bumper", [&] { hold("xbox left bumper"); }, {"YawFlapL"}},
        {"right bumper", [&] { hold("xbox right bumper"); }, {"YawFlapR"}},
        {"throttle up", [&] { hold("xbox y button"); }, {"AfterburnerFlame"}},
        {"weapons", [&] { hold("xbox x button"); },
         {"WeaponsDoor", "ZEVAVO CANNON ANIMATED", "ZEVAVO CANNON ANIMATED (1)"}},
        {"gear", [&] { axis("Dpad down button", -1); }, {"GearNose", "GearL", "GearR"}},
    };
    // The cases run in order in one scene, so a case may begin with a part where an earlier one
    // left it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct Rest {
            const engine::Transform* t;
            Vec3 position;
            engine::Quat rotation;
            Vec3 scale;
        };
        // The poses are copied just before the control is used, which makes each case independent
        // of where its parts stood at scene load.
        std::vector<Rest> rest;
        for (const char* name : c.parts) {
            const engine::Transform& t = part(name).transform();
            rest.push_back({&t, t.local_position(), t.local_rotation(), t.local_scale()});
        }
        c.act();
        frames(60);
        for (std::size_t i = 0; i < rest.size(); ++i) {
            const Rest& r = rest[i];
            // Each listed part has to move by itself. For a plain turn about x, 0.2 is reached at
            // about 11.5 degrees.
            EXPECT_GT(pose_change(*r.t, r.position, r.rotation, r.scale), 0.2) << c.parts[i] << " did not move";
        }
        // Lets go of the inputs and gives the model a second without them before the next case
        // takes its poses.
        world.input().release_all();
        frames(60);
    }
}

}  // namespace
