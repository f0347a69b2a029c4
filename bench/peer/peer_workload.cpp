/*
 * Turns the workload text into a Workload, answers the driving schedule from it, and passes a
 * run's figures between processes as text. read_workload looks up each line's key in the records
 * table, checks how many numbers follow, and lets that record's function store them; required keys
 * and ranges are checked once the whole file is read. The schedule functions depend only on the
 * time and the stored numbers, so runs that ask for the same time get the same inputs.
 */
#include "peer_workload.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace peer {
namespace {

constexpr double kPatrolSpan = 30;
constexpr double kPatrolSpeed = 5;

using Numbers = std::vector<double>;

// Needs at + 3 numbers in n and doesn't check; read_workload compares the count with the record's
// before any store function runs.
V3 v3(const Numbers& n, std::size_t at) { return {n[at], n[at + 1], n[at + 2]}; }

Box box(const Numbers& n) { return {v3(n, 0), v3(n, 3)}; }

// The numbers fill Suspension by position, so reordering its fields in the header would change
// what the file's numbers mean.
Suspension suspension(const Numbers& n) { return {n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]}; }

Wheel wheel(const Numbers& n) { return {v3(n, 0), n[3] != 0, n[4] != 0}; }

struct Record {
    std::size_t count;  // numbers it takes
    // True for keys that append to a list, one entry a line; for the others a second line is an
    // error.
    bool repeats;
    std::function<void(Workload&, const Numbers&)> store;
};

// Each count must cover the highest index its function reads: patrol takes 8, six for the box and
// n[6] and n[7] for the lane. The ground record gives its half extents first and its centre
// second, while records stored through box() give the centre first.
const std::map<std::string, Record>& records() {
    static const std::map<std::string, Record> table = {
        {"physics_hz", {1, false, [](Workload& w, const Numbers& n) { w.physics_hz = n[0]; }}},
        {"frame_hz", {1, false, [](Workload& w, const Numbers& n) { w.frame_hz = n[0]; }}},
        {"frames", {1, false, [](Workload& w, const Numbers& n) { w.frames = static_cast<int>(n[0]); }}},
        {"gravity", {1, false, [](Workload& w, const Numbers& n) { w.gravity = n[0]; }}},
        {"damping", {2, false, [](Workload& w, const Numbers& n) { w.linear_damping = n[0], w.angular_damping = n[1]; }}},
        {"sleep_threshold", {2, false, [](Workload& w, const Numbers& n) { w.sleep_linear = n[0], w.sleep_angular = n[1]; }}},
        {"solver_2_friction", {1, false, [](Workload& w, const Numbers& n) { w.solver_2_friction = n[0] != 0; }}},
        {"ground", {6, false, [](Workload& w, const Numbers& n) { w.ground = {v3(n, 3), v3(n, 0)}; }}},
        {"ground_friction", {1, false, [](Workload& w, const Numbers& n) { w.ground_friction = n[0]; }}},
        {"ground_plane", {1, false, [](Workload& w, const Numbers& n) { w.ground_plane = n[0] != 0; }}},
        {"truck_half", {3, false, [](Workload& w, const Numbers& n) { w.truck_half = v3(n, 0); }}},
        {"truck_centre", {3, false, [](Workload& w, const Numbers& n) { w.truck_centre = v3(n, 0); }}},
        {"truck_mass", {1, false, [](Workload& w, const Numbers& n) { w.truck_mass = n[0]; }}},
        {"truck_wheel", {5, true, [](Workload& w, const Numbers& n) { w.truck_wheels.push_back(wheel(n)); }}},
        {"truck_susp", {9, false, [](Workload& w, const Numbers& n) { w.truck_susp = suspension(n); }}},
        {"trailer_half", {3, false, [](Workload& w, const Numbers& n) { w.trailer_half = v3(n, 0); }}},
        {"trailer_centre", {3, false, [](Workload& w, const Numbers& n) { w.trailer_centre = v3(n, 0); }}},
        {"trailer_mass", {1, false, [](Workload& w, const Numbers& n) { w.trailer_mass = n[0]; }}},
        {"trailer_friction", {1, false, [](Workload& w, const Numbers& n) { w.trailer_friction = n[0]; }}},
        {"trailer_wheel", {5, true, [](Workload& w, const Numbers& n) { w.trailer_wheels.push_back(wheel(n)); }}},
        {"trailer_susp", {9, false, [](Workload& w, const Numbers& n) { w.trailer_susp = suspension(n); }}},
        {"hitch", {3, false, [](Workload& w, const Numbers& n) { w.hitch = v3(n, 0); }}},
        {"cargo_half", {3, false, [](Workload& w, const Numbers& n) { w.cargo_half = v3(n, 0); }}},
        {"cargo_mass", {1, false, [](Workload& w, const Numbers& n) { w.cargo_mass = n[0]; }}},
        {"cargo_friction", {1, false, [](Workload& w, const Numbers& n) { w.cargo_friction = n[0]; }}},
        {"cargo_damping",
         {2, false, [](Workload& w, const Numbers& n) { w.cargo_linear_damping = n[0], w.cargo_angular_damping = n[1]; }}},
        {"cargo", {3, true, [](Workload& w, const Numbers& n) { w.cargo.push_back(v3(n, 0)); }}},
        {"engine_force", {1, false, [](Workload& w, const Numbers& n) { w.engine_force = n[0]; }}},
        {"brake", {1, false, [](Workload& w, const Numbers& n) { w.brake_impulse = n[0]; }}},
        {"throttle",
         {3, false,
          [](Workload& w, const Numbers& n) { w.throttle_before = n[0], w.throttle_switch = n[1], w.throttle_after = n[2]; }}},
        {"brake_window", {2, false, [](Workload& w, const Numbers& n) { w.brake_from = n[0], w.brake_to = n[1]; }}},
        {"steer", {2, false, [](Workload& w, const Numbers& n) { w.steer_amplitude = n[0], w.steer_period = n[1]; }}},
        {"hook_trigger", {6, true, [](Workload& w, const Numbers& n) { w.hook_triggers.push_back(box(n)); }}},
        {"route_trigger", {6, true, [](Workload& w, const Numbers& n) { w.route_triggers.push_back(box(n)); }}},
        {"obstacle", {6, true, [](Workload& w, const Numbers& n) { w.obstacles.push_back(box(n)); }}},
        {"patrol", {8, true, [](Workload& w, const Numbers& n) { w.patrols.push_back({box(n), n[6], n[7]}); }}},
    };
    return table;
}

// Records every run needs; the others keep their defaults.
constexpr const char* kRequired[] = {"frames",     "truck_half", "truck_centre", "truck_mass",   "truck_wheel",
                                     "truck_susp", "hitch",      "trailer_half", "trailer_centre", "trailer_mass",
                                     "trailer_wheel", "trailer_susp", "engine_force", "throttle"};

}  // namespace

// Braking overrides the throttle on either side of the switch; at exactly throttle_switch the
// later value already applies.
double Workload::throttle(double t) const {
    if (brake(t) > 0) return 0;
    return t < throttle_switch ? throttle_before : throttle_after;
}

// The window includes brake_from but not brake_to, so the default of 0 for both never brakes.
double Workload::brake(double t) const { return t >= brake_from && t < brake_to ? 1.0 : 0.0; }

// The period divides t directly, so one full weave lasts 2 pi times steer_period: with a period of
// 1, about 6.28 s.
double Workload::steer(double t) const { return steer_amplitude * std::sin(t / steer_period); }

double patrol_offset(double t) {
    // Out half the span, back through the centre to the other end, and home again.
    const double lap = 2 * kPatrolSpan;
    // A lap is 60 m, or 12 s. At t = 2, d is 10 and the offset 10; at t = 5, d is 25 and the
    // offset 30 - 25 = 5; at t = 10, d is 50 and the offset 50 - 60 = -10.
    const double d = std::fmod(kPatrolSpeed * t, lap);
    const double half = kPatrolSpan / 2;
    // The pieces meet at the turning points, 15 when d is 15 and -15 when d is 45, so the patrol
    // never jumps.
    return d <= half ? d : d <= lap - half ? kPatrolSpan - d : d - lap;
}

// The offset is scaled by the lane vector, so it is in metres only for a lane of unit length; the
// height stays the box's own.
V3 Workload::patrol_centre(const Patrol& p, double t) const {
    const double offset = patrol_offset(t);
    return {p.box.centre.x + p.lane_x * offset, p.box.centre.y, p.box.centre.z + p.lane_z * offset};
}

// Call it after read_workload, which resets the whole Workload before filling it.
void Workload::drop_items() {
    hook_triggers.clear();
    route_triggers.clear();
    obstacles.clear();
    patrols.clear();
}

bool read_workload(const std::string& file, Workload& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    // Without this reset a reused Workload would keep its old wheels and cargo, since repeating
    // records append. A later error leaves out partly filled.
    out = Workload{};
    std::set<std::string> seen;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = file + ":" + std::to_string(number) + ": ";
        // With no '#', find gives npos and substr keeps the whole line. Blank and comment lines
        // are skipped but still counted, so line numbers in messages stay right.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string key;
        if (!(words >> key)) continue;
        const auto record = records().find(key);
        if (record == records().end()) {
            error = where + "unknown record \"" + key + "\"";
            return false;
        }
        if (!record->second.repeats && !seen.insert(key).second) {
            error = where + key + " is given twice";
            return false;
        }
        // The check above doesn't insert repeating keys, so this is what lets truck_wheel and
        // trailer_wheel satisfy kRequired.
        seen.insert(key);
        Numbers numbers;
        std::string word;
        while (words >> word) {
            std::size_t used = 0;
            double value = 0;
            try {
                value = std::stod(word, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stod stops at the first character it can't use: "12abc" gives 12 with used at 2, not
            // 5, and is refused. It also accepts "inf" and "nan", hence isfinite.
            if (used != word.size() || !std::isfinite(value)) {
                error = where + key + ": \"" + word + "\" is not a number";
                return false;
            }
            numbers.push_back(value);
        }
        if (numbers.size() != record->second.count) {
            error = where + key + " takes " + std::to_string(record->second.count) + " numbers, not " +
                    std::to_string(numbers.size());
            return false;
        }
        record->second.store(out, numbers);
    }
    for (const char* key : kRequired) {
        if (seen.count(key)) continue;
        error = file + ": no " + key + " record";
        return false;
    }
    // The rates are divisors in frame_seconds and step_seconds, and steer_period is one in steer.
    if (out.physics_hz <= 0 || out.frame_hz <= 0 || out.frames <= 0 || out.steer_period == 0) {
        error = file + ": physics_hz, frame_hz, frames and the steer period must be above 0";
        return false;
    }
    return true;
}

void print_figures(const Figures& f) {
    // Distance is written to six decimals, so peer_bench compares values rounded to a micrometre.
    std::printf("figures %.6f %.6f %d %d %d\n", f.seconds, f.distance, f.cargo_aboard, f.enters, f.exits);
}

// The text must begin with the figures line, as sscanf matches from its start; fewer than five
// values means failure, with f perhaps partly written.
bool parse_figures(const std::string& line, Figures& f) {
    return std::sscanf(line.c_str(), "figures %lf %lf %d %d %d", &f.seconds, &f.distance, &f.cargo_aboard, &f.enters,
                       &f.exits) == 5;
}

bool on_deck(const Workload& w, const V3& centre, const double q[4], const V3& cargo) {
    // Into the trailer's frame: the inverse rotation of (cargo - centre).
    const double x = cargo.x - centre.x, y = cargo.y - centre.y, z = cargo.z - centre.z;
    // q is ordered x, y, z, w and must have unit length, for only then is negating the vector part
    // the inverse rotation.
    const double qx = -q[0], qy = -q[1], qz = -q[2], qw = q[3];
    // Rotates without a matrix: t is twice the cross product of q's vector part and the offset,
    // and the result is offset + w * t + vector part x t. For a trailer turned 90 degrees about y,
    // the offset (1, 0, 0) becomes (0, 0, 1).
    const double tx = 2 * (qy * z - qz * y), ty = 2 * (qz * x - qx * z), tz = 2 * (qx * y - qy * x);
    const double lx = x + qw * tx + (qy * tz - qz * ty);
    const double ly = y + qw * ty + (qz * tx - qx * tz);
    const double lz = z + qw * tz + (qx * ty - qy * tx);
    // Only the box's centre is tested, and height has just a lower bound, so stacked cargo counts
    // too.
    return std::fabs(lx) <= w.trailer_half.x && std::fabs(lz) <= w.trailer_half.z && ly > w.trailer_half.y;
}

}  // namespace peer
