// PeerWorkload: the peer workload's scene and driving schedule, read from its text file (one
// "KEY numbers..." record a line, '#' comments), and the figures every run of it reports. Plain
// numbers only, so the bare-Bullet run and Convoy's read the very same description.
#pragma once

#include <string>
#include <vector>

namespace peer {

struct V3 {
    double x = 0, y = 0, z = 0;
};

struct Wheel {
    V3 point;  // chassis-local hard point
    bool steers = false;
    bool drives = false;
};

// Bullet's raycast-vehicle terms: stiffness and damping per unit of chassis mass.
struct Suspension {
    double radius = 0, rest = 0, travel = 0, stiffness = 0, damp_compression = 0, damp_relaxation = 0;
    double friction_slip = 0, max_force = 0, roll_influence = 0;
};

struct Box {
    V3 centre;
    V3 half;
};

struct Patrol {
    Box box;
    double lane_x = 0, lane_z = 0;
};

struct Workload {
    double physics_hz = 50, frame_hz = 60;
    int frames = 0;
    double gravity = 9.8;
    double linear_damping = 0, angular_damping = 0;
    double sleep_linear = 0.8, sleep_angular = 1.0;
    bool solver_2_friction = false;

    Box ground;
    double ground_friction = 0.5;
    bool ground_plane = true;

    V3 truck_half, truck_centre;
    double truck_mass = 0;
    std::vector<Wheel> truck_wheels;
    Suspension truck_susp;

    V3 trailer_half, trailer_centre;
    double trailer_mass = 0, trailer_friction = 0.5;
    std::vector<Wheel> trailer_wheels;
    Suspension trailer_susp;
    V3 hitch;

    V3 cargo_half;
    double cargo_mass = 0, cargo_friction = 0.5, cargo_linear_damping = 0, cargo_angular_damping = 0;
    std::vector<V3> cargo;

    double engine_force = 0, brake_impulse = 0;
    double throttle_before = 0, throttle_switch = 0, throttle_after = 0;
    double brake_from = 0, brake_to = 0;
    double steer_amplitude = 0, steer_period = 1;

    std::vector<Box> hook_triggers, route_triggers, obstacles;
    std::vector<Patrol> patrols;

    // The driver at game time t.
    double throttle(double t) const;
    double brake(double t) const;
    double steer(double t) const;  // radians, Bullet's sign
    // A patrol box's centre at game time t: 30 m back and forth along its lane at 5 m/s.
    V3 patrol_centre(const Patrol& p, double t) const;
    double frame_seconds() const { return 1 / frame_hz; }
    double step_seconds() const { return 1 / physics_hz; }
    // Triggers, obstacles and patrols, or none of them.
    void drop_items();
};

// How far along its lane a patrol is at game time t: 30 m back and forth round its centre at 5 m/s.
double patrol_offset(double t);

// Reads the file; false with a message naming the file, the line and what is wrong.
bool read_workload(const std::string& file, Workload& out, std::string& error);

// What a run reports: its own wall time and the sanity checks every run must agree on.
struct Figures {
    double seconds = 0;   // the run's wall time inside the program, set-up included
    double distance = 0;  // metres the truck's centre travelled over the ground
    int cargo_aboard = 0;
    int enters = 0;  // chassis entering a trigger volume, over all of them
    int exits = 0;
};

// One line on standard output, the way a run hands its figures to peer_bench, and back.
void print_figures(const Figures& f);
bool parse_figures(const std::string& line, Figures& f);

// Whether a cargo box centred at `cargo` (world) sits on the trailer's deck.
bool on_deck(const Workload& w, const V3& trailer_centre, const double trailer_rotation[4], const V3& cargo);

}  // namespace peer
