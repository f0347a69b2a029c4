/*
 * Plays the peer workload on the engine and collects its figures. run_convoy() turns the workload
 * into a scene file and, for the script driver, a file of per-frame inputs, then starts the clock,
 * loads the scene into a fresh World and drives it by script or by setting the wheels' fields
 * directly. Both drivers take their values from wheel_inputs(). Objects are found again by name,
 * so the names given in scene() and those looked up later have to agree.
 */
#include "convoy_run.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/engine_setup.h"
#include "app/scenario_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/wheel_collider.h"
#include "odometer.h"
#include "patrol_mover.h"
#include "trigger_counter.h"

namespace peer {
namespace {

using nlohmann::json;

json vec(const V3& v) { return json::array({v.x, v.y, v.z}); }
// The workload gives half extents and the colliders take full sizes: a half width of 1.25 becomes
// 2.5.
json size(const V3& half) { return json::array({2 * half.x, 2 * half.y, 2 * half.z}); }

// Bullet multiplies friction: every surface says so, so pairs mix as in the bare run.
json surface(double friction) {
    // Bullet has a single friction coefficient per body, so the static and dynamic values are the
    // same. Surfaces of 0.5 and 0.8 combine to 0.4.
    return {{"dynamicFriction", friction}, {"staticFriction", friction}, {"frictionCombine", "Multiply"}};
}

// Bullet's damping d keeps (1 - d)^dt of the velocity per step; Convoy's drag keeps 1 - drag * dt.
double drag_of(double damping) {
    // Setting 1 - drag * dt equal to (1 - d)^dt and solving for drag makes both lose the same
    // share of velocity in a step. With d = 0.1 and a step of 0.02 s, 0.9^0.02 is about 0.9979 and
    // the drag about 0.105. A damping of 0 gives 0.
    const double dt = engine::Time::kFixedStep;
    return (1 - std::pow(1 - damping, dt)) / dt;
}

// What Bullet gives a body whose friction is never set. The bare run leaves truck, obstacles and
// patrols at it, so it has to be spelled out for them here.
constexpr double kBulletDefaultFriction = 0.5;

// Names count from 1, so index 0 is "Wheel1". The scene, the script and the direct driver all
// build the name here and so agree.
std::string wheel_name(std::size_t i) { return "Wheel" + std::to_string(i + 1); }

// Wheels become children of the chassis, so their points stay relative to its centre. For a
// chassis of 1000 kg, a stiffness of 20 gives a spring of 20000, and dampings of 2 and 4 give a
// damper of 3000.
json wheels(const std::vector<Wheel>& list, const Suspension& s, double mass) {
    json children = json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Bullet's stiffness and damping are per unit of chassis mass; Convoy's wheels have one
        // damper for both ways, so it takes the mean of the two.
        const json spring = {{"spring", s.stiffness * mass},
                             {"damper", (s.damp_compression + s.damp_relaxation) / 2 * mass},
                             {"targetPosition", 0}};
        children.push_back({{"name", wheel_name(i)},
                            {"position", vec(list[i].point)},
                            {"components",
                             {{{"type", "WheelCollider"},
                               {"radius", s.radius},
                               {"suspensionDistance", s.rest},
                               {"forwardFriction", s.friction_slip},
                               {"sidewaysFriction", s.friction_slip},
                               {"suspensionSpring", spring}}}}});
    }
    return children;
}

// A moving box. The damping values are Bullet's and are converted to drag here, so callers pass
// the workload's numbers unchanged. scene() appends further components and the wheels to the
// result.
json body(const std::string& name, const V3& centre, const V3& half, double mass, double linear, double angular,
          double friction) {
    return {{"name", name},
            {"position", vec(centre)},
            {"components",
             {{{"type", "Rigidbody"}, {"mass", mass}, {"drag", drag_of(linear)}, {"angularDrag", drag_of(angular)}},
              {{"type", "BoxCollider"}, {"size", size(half)}, {"material", surface(friction)}}}}};
}

// A box with a collider and no Rigidbody. The collider has to stay the first component, since
// scene() replaces the ground's friction through components[0].
json solid(const std::string& name, const Box& b) {
    return {{"name", name},
            {"position", vec(b.centre)},
            {"components", {{{"type", "BoxCollider"}, {"size", size(b.half)}, {"material", surface(kBulletDefaultFriction)}}}}};
}

// Each trigger carries its own counter; read_figures() adds them all up.
json trigger(const std::string& name, const Box& b) {
    return {{"name", name},
            {"position", vec(b.centre)},
            {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", size(b.half)}}, {{"type", "TriggerCounter"}}}}};
}

// Objects are listed in the order in which the bare run adds its bodies: ground, truck, trailer,
// cargo, triggers, obstacles, patrols.
json scene(const Workload& w) {
    json objects = json::array();
    const Box& g = w.ground;
    if (w.ground_plane) {
        objects.push_back({{"name", "Ground"},
                           {"position", json::array({0, g.centre.y + g.half.y, 0})},
                           {"components", {{{"type", "GroundCollider"}, {"material", surface(w.ground_friction)}}}}});
    } else {
        json ground = solid("Ground", g);
        ground["components"][0]["material"] = surface(w.ground_friction);
        objects.push_back(ground);
    }
    json truck = body("Truck", w.truck_centre, w.truck_half, w.truck_mass, w.linear_damping, w.angular_damping,
                      kBulletDefaultFriction);
    truck["components"].push_back({{"type", "Odometer"}});
    truck["children"] = wheels(w.truck_wheels, w.truck_susp, w.truck_mass);
    objects.push_back(truck);
    json trailer = body("Trailer", w.trailer_centre, w.trailer_half, w.trailer_mass, w.linear_damping,
                        w.angular_damping, w.trailer_friction);
    // The hitch is a world point and the anchor is relative to the trailer. Plain subtraction
    // works because the trailer starts unrotated.
    const V3 anchor{w.hitch.x - w.trailer_centre.x, w.hitch.y - w.trailer_centre.y, w.hitch.z - w.trailer_centre.z};
    trailer["components"].push_back({{"type", "BallJoint"}, {"connectedBody", "Truck"}, {"anchor", vec(anchor)}});
    trailer["children"] = wheels(w.trailer_wheels, w.trailer_susp, w.trailer_mass);
    objects.push_back(trailer);
    for (std::size_t i = 0; i < w.cargo.size(); ++i) {
        objects.push_back(body("Cargo" + std::to_string(i + 1), w.cargo[i], w.cargo_half, w.cargo_mass,
                               w.cargo_linear_damping, w.cargo_angular_damping, w.cargo_friction));
    }
    // One count runs through both trigger lists, so after two hook triggers the first route
    // trigger is "Trigger3". It restarts for obstacles and again for patrols.
    int n = 0;
    for (const Box& t : w.hook_triggers) objects.push_back(trigger("Trigger" + std::to_string(++n), t));
    for (const Box& t : w.route_triggers) objects.push_back(trigger("Trigger" + std::to_string(++n), t));
    n = 0;
    for (const Box& o : w.obstacles) objects.push_back(solid("Obstacle" + std::to_string(++n), o));
    n = 0;
    for (const Patrol& p : w.patrols) {
        json patrol = solid("Patrol" + std::to_string(++n), p.box);
        // Kinematic, so that PatrolMover sets its path and collisions do not push it away.
        patrol["components"].push_back({{"type", "Rigidbody"}, {"isKinematic", true}});
        patrol["components"].push_back(
            {{"type", "PatrolMover"}, {"centre", vec(p.box.centre)}, {"lane", json::array({p.lane_x, 0, p.lane_z})}});
        objects.push_back(patrol);
    }
    return {{"name", "peer"}, {"objects", objects}};
}

// What the driver puts on each truck wheel in a frame, in the wheels' own terms.
struct WheelInputs {
    double motor = 0;  // N m
    double brake = 0;  // N m
    double steer = 0;  // degrees
};

// The only place where driver inputs are converted, so the script and the direct driver cannot
// drift apart. It depends on the time alone and keeps no state.
WheelInputs wheel_inputs(const Workload& w, const Wheel& wheel, double t) {
    const double radius = w.truck_susp.radius;
    WheelInputs in;
    // Bullet's engine force is at the contact; its brake is an impulse per step.
    in.motor = wheel.drives ? w.engine_force * w.throttle(t) * radius : 0;
    // Dividing the impulse by the step gives a force, and the radius turns that into torque: 10 N
    // s over 0.02 s is 500 N, or 250 N m at 0.5 m.
    in.brake = w.brake_impulse * w.brake(t) * radius / engine::Time::kFixedStep;
    // The workload steers in radians: 0.5 becomes about 28.6 degrees.
    in.steer = wheel.steers ? w.steer(t) * 180 / M_PI : 0;
    return in;
}

// Seventeen significant digits bring a double back unchanged when it is parsed, so the text adds
// no rounding of its own. The longest such number fits well within 40 characters.
std::string number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// One frame's lines: only the fields that change, then the frame.
std::string script(const Workload& w) {
    std::ostringstream out;
    // Starting values that differ from an idle wheel's zeros, so the first frame writes those
    // zeros out instead of leaving them as unchanged.
    std::vector<WheelInputs> last(w.truck_wheels.size(), WheelInputs{-1, -1, -1e9});
    for (int f = 0; f < w.frames; ++f) {
        const double t = f * w.frame_seconds();
        for (std::size_t i = 0; i < w.truck_wheels.size(); ++i) {
            const WheelInputs in = wheel_inputs(w, w.truck_wheels[i], t);
            const std::string head = "set Truck/" + wheel_name(i) + " WheelCollider ";
            if (in.motor != last[i].motor) out << head << "motorTorque " << number(in.motor) << '\n';
            if (in.brake != last[i].brake) out << head << "brakeTorque " << number(in.brake) << '\n';
            if (in.steer != last[i].steer) out << head << "steerAngle " << number(in.steer) << '\n';
            last[i] = in;
        }
        out << "frames 1\n";
    }
    return out.str();
}

// One check after the flush covers a failed open as well as a failed write, because the stream
// keeps its error state.
bool write_file(const std::string& file, const std::string& text, std::string& error) {
    std::ofstream out(file);
    out << text;
    if (out.flush()) return true;
    error = "cannot write " + file;
    return false;
}

// Looks the wheels up once and then sets all three fields before every frame, whether they changed
// or not.
void drive_through_api(engine::World& world, const Workload& w) {
    std::vector<engine::WheelCollider*> wheels;
    for (std::size_t i = 0; i < w.truck_wheels.size(); ++i) {
        engine::GameObject* o = world.find("Truck/" + wheel_name(i));
        // A missing wheel keeps its place as null, so index i still matches truck_wheels[i]; the
        // loop below skips it.
        wheels.push_back(o ? o->get_component<engine::WheelCollider>() : nullptr);
    }
    for (int f = 0; f < w.frames; ++f) {
        const double t = f * w.frame_seconds();
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            if (!wheels[i]) continue;
            const WheelInputs in = wheel_inputs(w, w.truck_wheels[i], t);
            wheels[i]->motorTorque = static_cast<float>(in.motor);
            wheels[i]->brakeTorque = static_cast<float>(in.brake);
            wheels[i]->steerAngle = static_cast<float>(in.steer);
        }
        world.frame(w.frame_seconds());
    }
}

V3 position(const engine::GameObject& o) {
    const engine::Vec3 p = o.transform().position();
    return {p.x, p.y, p.z};
}

// Adds to the counts in f, so f has to start at zero. Without a truck the distance stays as it
// was, and without a trailer no cargo is counted.
void read_figures(engine::World& world, const Workload& w, Figures& f) {
    if (auto* odometer = world.find("Truck") ? world.find("Truck")->get_component<Odometer>() : nullptr) {
        f.distance = odometer->distance;
    }
    for (const TriggerCounter* c : world.find_objects_of_type<TriggerCounter>()) {
        f.enters += c->enters;
        f.exits += c->exits;
    }
    const engine::GameObject* trailer = world.find("Trailer");
    if (!trailer) return;
    const engine::Quat r = trailer->transform().rotation();
    const double q[4] = {r.x, r.y, r.z, r.w};
    for (std::size_t i = 0; i < w.cargo.size(); ++i) {
        const engine::GameObject* c = world.find("Cargo" + std::to_string(i + 1));
        // The same deck test as in the bare run, made once on the final poses.
        if (c && on_deck(w, position(*trailer), q, position(*c))) ++f.cargo_aboard;
    }
}

}  // namespace

// Returns false with the reason in error if the rates differ, a file cannot be written, or set-up,
// loading or the script fails. The scene and script files stay in the folder afterwards.
bool run_convoy(const Workload& w, ConvoyDriver driver, const std::string& folder, Figures& out, std::string& error) {
    // Rate times step must be 1, within rounding: 50 Hz with a step of 0.02 s passes, while 60 Hz
    // would give 1.2 and is refused.
    if (std::fabs(w.physics_hz * engine::Time::kFixedStep - 1) > 1e-9) {
        error = "Convoy steps physics at " + number(1 / engine::Time::kFixedStep) + " Hz, the workload at " +
                number(w.physics_hz);
        return false;
    }
    // Written before the clock starts: the game reads its files, the bench only makes them.
    const std::string scene_file = folder + "/peer.json";
    const std::string script_file = folder + "/peer.convoy";
    if (!write_file(scene_file, scene(w).dump(1), error)) return false;
    if (driver == ConvoyDriver::Script && !write_file(script_file, script(w), error)) return false;

    const auto start = std::chrono::steady_clock::now();
    // Clears figures left from an earlier run, since read_figures() adds to them.
    out = Figures{};
    {
        engine::World world;
        engine::Status s = app::install_engine(world);
        if (!s) {
            error = s.message();
            return false;
        }
        // The scene file names these three types, so they are registered before it is loaded.
        world.types().add<TriggerCounter>();
        world.types().add<PatrolMover>();
        world.types().add<Odometer>();
        world.set_scene_files({scene_file});
        // The workload gives gravity as a positive downward pull, hence the minus sign.
        if (auto* physics = world.system<engine::PhysicsSystem>()) physics->set_gravity({0, -w.gravity, 0});
        s = world.load_scene(0);
        if (!s) {
            error = s.message();
            return false;
        }
        if (driver == ConvoyDriver::Script) {
            // Reading the script falls within the timed part; only writing it was kept out.
            std::ifstream in(script_file);
            std::ostringstream said, complaints;
            app::ScenarioRunner runner(world, w.frame_seconds(), said, complaints);
            if (runner.run(in, script_file) != 0) {
                error = complaints.str();
                return false;
            }
        } else {
            drive_through_api(world, w);
        }
        // The figures are read while the world still exists; it is destroyed at the end of this
        // block.
        read_figures(world, w, out);
    }
    // The world is already gone here, so the time includes set-up, loading and tear-down, as it
    // does in the bare run.
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

}  // namespace peer
