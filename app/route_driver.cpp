/*
 * Turns a rig's position and forward speed into pedal depths, one call of step a frame. step picks
 * a speed from the bend ahead, lets hazards lower it, steers at a point further along the route,
 * then sets gas and brake. m_next, the route point being driven to, only moves forward; the bend,
 * aim and hazard measurements all start from it, so it is advanced first. hazard_speed leaves its
 * sideways shift in m_swerve for steer_towards, so it has to run before the steering.
 */
#include "app/route_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/vehicle_controller.h"

namespace app {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Degrees in the ground plane: 0 along +z, 90 along +x, negative towards -x.
double heading_of(const engine::Vec3& d) { return std::atan2(d.x, d.z) * 180 / kPi; }

// The shorter way round between two headings: 350 and 10 differ by 340, which comes back as 20, so
// a bend across north is not taken for a near full turn.
double heading_gap(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

}  // namespace

RouteDriver::RouteDriver(engine::GameObject& rig, std::vector<engine::Vec3> route, DrivingPedals pedals)
    : m_rig(rig), m_vehicle(rig.get_component<engine::VehicleController>()), m_route(std::move(route)),
      m_pedals(pedals), m_sight(std::make_unique<HazardSight>(rig)) {}

RouteDriver::~RouteDriver() = default;
RouteDriver::RouteDriver(RouteDriver&&) noexcept = default;

bool RouteDriver::step() {
    // Without a line to follow or a speed to read, no control is pressed and true never comes.
    if (m_route.size() < 2 || !m_vehicle) return false;
    // Points nearer than 8 m count as passed, several in one frame if need be. The last point is
    // never passed, so m_route[m_next] stays valid.
    const engine::Vec3 at = m_rig.transform().position();
    while (m_next + 1 < m_route.size() && engine::Vec3::distance(m_route[m_next], at) < 8) ++m_next;
    const double speed = m_vehicle->forward_speed();
    const double remaining = engine::Vec3::distance(m_route[m_next], at) + along(m_next);

    // 11 m/s on the straight, down to 5 m/s into a tight bend, and a stop at the end.
    double target = std::clamp(kCruise - (kCruise - kSlowest) * turn_ahead(40) / 90.0, kSlowest, kCruise);
    target = hazard_speed(at, target);
    steer_towards(at, speed);
    // The braking distance grows with the square of the speed: 11 m/s needs 40.3 + 2, about 42 m,
    // and 5 m/s about 10 m. The constant 2 m still ends the drive when the rig creeps up to the
    // last point.
    const bool stopping = remaining < speed * speed / 3.0 + 2.0;
    if (stopping) target = 0;
    hold_speed(speed, target);
    // Standing still is not enough, since the rig also halts for animals along the way.
    return stopping && std::fabs(speed) < 0.2;
}

void RouteDriver::steer_towards(const engine::Vec3& at, double speed) {
    const engine::Vec3 f = m_rig.transform().forward();
    // Forward turned a quarter to the right in the ground plane: facing +z gives +x.
    const engine::Vec3 r{f.z, 0, -f.x};
    // Looks further ahead the faster it goes, 19.2 m at 11 m/s, and at least 10 m, which holds
    // below about 3.3 m/s.
    const double look = std::max(10.0, 1.2 * speed + 6);
    engine::Vec3 aim = ahead_point(at, look);
    if (m_swerve != 0) {
        // Sideways from the line at the aim point, the way the route runs there.
        const engine::Vec3 on = ahead_point(at, look + 1) - aim;
        // The two points can coincide, and then there is no direction to shift across; the test on
        // n avoids dividing by zero.
        const double n = std::hypot(on.x, on.z);
        if (n > 1e-6) aim = aim + engine::Vec3{on.z / n, 0, -on.x / n} * m_swerve;
    }
    const engine::Vec3 d = aim - at;
    // Angle from the rig's nose to the aim point, positive to the right. Pure pursuit then gives
    // the wheel angle of the arc through that point: 10 degrees off at 10 m needs about 8.3
    // degrees of wheel.
    const double alpha = std::atan2(d.dot(r), d.dot(f));
    const double wheel = std::atan(2 * kWheelbase * std::sin(alpha) / look);
    // Radians become a share of full lock, and a positive share goes to the right pedal, a
    // negative one to the left.
    const double steer = std::clamp(wheel / (m_vehicle->maxSteerAngle * kPi / 180), -1.0, 1.0);
    set(m_pedals.right, std::max(0.0, steer));
    set(m_pedals.left, std::max(0.0, -steer));
}

double RouteDriver::hazard_speed(const engine::Vec3& at, double cap) {
    double swerve = 0;
    bool waiting = false;
    double hold = cap;
    for (const HazardSight::Seen& h : m_sight->look(m_rig.world().time().delta_time())) {
        const Place p = place_of(h.position, at);
        // Hazards more than 2 m behind the truck's position no longer matter.
        if (p.ahead < -2) continue;
        const double off = std::fabs(p.right);
        switch (h.kind) {
            case HazardSight::Kind::Mine:
                if (p.ahead > 45 || off > kMineNear) break;
                cap = std::min(cap, kMineSpeed);
                // Keep kMineClear from it: lean away from the side it lies on.
                if (off < kMineClear && p.ahead < 30) {
                    // A mine 1 m right of the line gives a lean of -3, so the aim moves 3 m left.
                    const double lean = std::copysign(kMineClear - off, -p.right);
                    if (std::fabs(lean) > std::fabs(swerve)) swerve = std::clamp(lean, -kMaxSwerve, kMaxSwerve);
                }
                break;
            case HazardSight::Kind::Animal:
                if (p.ahead > kAnimalAhead || off > kAnimalNear) break;
                waiting = true;
                // Ease down to a stop kAnimalGap short of it, gently, for the cargo's sake.
                hold = std::min(hold, std::sqrt(2 * kWaitBrake * std::max(0.0, p.ahead - kAnimalGap)));
                break;
            case HazardSight::Kind::Gate:
                if (p.ahead < 35) cap = std::min(cap, kGateSpeed);
                break;
        }
    }
    m_swerve = swerve;
    m_waiting = waiting;
    if (!waiting) return cap;
    // A very low target would still earn gas from a standstill in hold_speed, so under 0.5 m/s it
    // becomes 0, which means full brake. Before that, an animal 31 m ahead allows sqrt(2.4 * 15) =
    // 6 m/s.
    return hold < 0.5 ? 0 : std::min(cap, hold);
}

RouteDriver::Place RouteDriver::place_of(const engine::Vec3& p, const engine::Vec3& at) const {
    // Along the route from the segment the truck is on, for the stretch a driver looks down.
    const std::size_t from = m_next > 0 ? m_next - 1 : 0;
    // Stays this far off when no stretch has any length, which puts the point beyond the reach of
    // every hazard rule.
    Place best{1e9, 1e9};
    double best_gap = 1e9, travelled = 0;
    for (std::size_t i = from; i + 1 < m_route.size() && travelled < 120; ++i) {
        const engine::Vec3 a = m_route[i];
        const engine::Vec3 ab = m_route[i + 1] - a;
        const double len2 = ab.x * ab.x + ab.z * ab.z;
        if (len2 < 1e-9) continue;
        const double t = std::clamp(((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / len2, 0.0, 1.0);
        const double qx = a.x + ab.x * t, qz = a.z + ab.z * t;
        const double gap = std::hypot(p.x - qx, p.z - qz);
        const double len = std::sqrt(len2);
        if (gap < best_gap) {
            best_gap = gap;
            const double side = ((p.x - a.x) * ab.z - (p.z - a.z) * ab.x) / len;  // right of the line
            best = {travelled + t * len, side};
        }
        travelled += len;
    }
    if (best_gap >= 1e9) return best;
    // Measured from the truck, not from the start of its segment.
    const engine::Vec3 a = m_route[from];
    const engine::Vec3 ab = m_route[from + 1 < m_route.size() ? from + 1 : from] - a;
    const double len = std::hypot(ab.x, ab.z);
    const double truck_along = len > 1e-9 ? ((at.x - a.x) * ab.x + (at.z - a.z) * ab.z) / len : 0;
    // With the truck 20 m into a 30 m segment, a hazard 5 m into the next one goes from 35 to 15 m
    // ahead.
    best.ahead -= truck_along;
    return best;
}

// Between 0.3 below the target and 1.0 above it a light gas holds the speed, so the pedals don't
// flicker. Further below, gas grows with the shortfall: 1 m/s short gives 0.65.
void RouteDriver::hold_speed(double speed, double target) {
    double gas = 0.15, brake = 0;
    if (target <= 0) {
        gas = 0;
        brake = 1;
    } else if (speed < target - 0.3) {
        gas = std::min(1.0, 0.35 + 0.3 * (target - speed));
    } else if (speed > target + 1.0) {
        gas = 0;
        brake = 0.35;
    }
    set(m_pedals.gas, gas);
    set(m_pedals.brake, brake);
}

void RouteDriver::set(engine::PedalInput* pedal, double depth) {
    if (!pedal) return;
    if (m_pedals.press) {
        m_pedals.press(*pedal, depth);
    } else {
        pedal->set_target(depth);
    }
}

void RouteDriver::release() {
    for (auto* p : {m_pedals.gas, m_pedals.left, m_pedals.right}) set(p, 0);
}

// Searches the whole route, unlike place_of, and measures the gap on the ground plane. A route of
// fewer than two points gives 1e9.
double RouteDriver::off_route(const engine::Vec3& p) const {
    double best = 1e9;
    for (std::size_t i = 0; i + 1 < m_route.size(); ++i) {
        const engine::Vec3 a = m_route[i];
        const engine::Vec3 ab = m_route[i + 1] - a;
        const double t = std::clamp((p - a).dot(ab) / ab.dot(ab), 0.0, 1.0);
        const engine::Vec3 q = a + ab * t;
        best = std::min(best, std::hypot(p.x - q.x, p.z - q.z));
    }
    return best;
}

double RouteDriver::along(std::size_t from) const {
    double d = 0;
    for (std::size_t i = from; i + 1 < m_route.size(); ++i) d += engine::Vec3::distance(m_route[i], m_route[i + 1]);
    return d;
}

// Spends look metres on the straight line to m_next, then along the segments: 19.2 m with the
// point 8 m off leaves 11.2 m to walk. Needs at least two points, which step ensures.
engine::Vec3 RouteDriver::ahead_point(const engine::Vec3& at, double look) const {
    double left = look - engine::Vec3::distance(at, m_route[m_next]);
    if (left <= 0) return m_route[m_next];
    for (std::size_t i = m_next; i + 1 < m_route.size(); ++i) {
        const double seg = engine::Vec3::distance(m_route[i], m_route[i + 1]);
        if (left <= seg) return m_route[i] + (m_route[i + 1] - m_route[i]) * (left / seg);
        left -= seg;
    }
    // Past the end: straight on along the last stretch.
    const engine::Vec3 last = m_route.back() - m_route[m_route.size() - 2];
    return m_route.back() + last * (left / last.length());
}

// Adds up heading changes without sign, so 30 degrees left then 30 right count as 60. In step, 45
// degrees within the distance gives 11 - 6 * 45 / 90 = 8 m/s.
double RouteDriver::turn_ahead(double distance) const {
    double turned = 0, travelled = 0;
    for (std::size_t i = m_next; i + 2 < m_route.size() && travelled < distance; ++i) {
        const engine::Vec3 a = m_route[i + 1] - m_route[i];
        const engine::Vec3 b = m_route[i + 2] - m_route[i + 1];
        turned += heading_gap(heading_of(a), heading_of(b));
        travelled += a.length();
    }
    return turned;
}

}  // namespace app
