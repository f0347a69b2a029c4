// RouteDriver: drives a rig along a line of route points with the on-screen pedals and the steering
// buttons, as a careful player would: pure pursuit on the route, slower into bends, and a stop at
// the last point. It watches the road ahead through HazardSight as a player would: slows near
// mines and steers wide of one by the line, eases through gates, and waits for animals on or
// beside the road to cross. It only presses controls; it never moves the truck or writes a game
// field. Leans on the vehicle package's PedalInput and VehicleController (for the speed a player
// reads) and on HazardSight.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "app/hazard_sight.h"
#include "engine/core/vec3.h"

namespace engine {
class GameObject;
class PedalInput;
class VehicleController;
}  // namespace engine

namespace app {

struct DrivingPedals {
    engine::PedalInput* gas = nullptr;
    engine::PedalInput* brake = nullptr;
    engine::PedalInput* left = nullptr;
    engine::PedalInput* right = nullptr;
    // How a pedal is pressed to a depth (0..1); when empty, straight on the pedal. The autopilot
    // presses through its screen actions, so a recording keeps them.
    std::function<void(engine::PedalInput& pedal, double depth)> press;
};

class RouteDriver {
public:
    // Wheelbase of the trucks, front axle to the driven axles, for the steering geometry.
    static constexpr double kWheelbase = 4.2;
    static constexpr double kCruise = 11.0;  // m/s on the straight
    static constexpr double kSlowest = 5.0;  // m/s into the tightest bend
    // Hazards, by how far they stand from the route's centre line (m) and ahead along it (m).
    static constexpr double kMineSpeed = 6.0;      // m/s past mines near the road
    static constexpr double kMineNear = 14.0;      // a mine this close to the line slows the rig
    static constexpr double kMineClear = 4.0;      // and one closer than this is steered round
    static constexpr double kMaxSwerve = 3.0;      // the furthest the rig leaves the line for one
    static constexpr double kAnimalNear = 10.0;    // an animal this close to the line holds the rig
    static constexpr double kAnimalAhead = 55.0;
    static constexpr double kAnimalGap = 16.0;     // and stops it this far short
    static constexpr double kWaitBrake = 1.2;      // m/s² slowing for it
    static constexpr double kGateSpeed = 7.0;

    RouteDriver(engine::GameObject& rig, std::vector<engine::Vec3> route, DrivingPedals pedals);
    ~RouteDriver();
    RouteDriver(RouteDriver&&) noexcept;

    // One frame's pedals; true once the rig stands still at the end of the route.
    bool step();
    // Lets go of the gas and the steering (the brake stays as it is).
    void release();
    // Metres from a point to the route's centre line.
    double off_route(const engine::Vec3& p) const;
    // Where a point stands against the route ahead of the truck: metres along the route from the
    // truck and to the right of the line (negative to its left).
    struct Place {
        double ahead = 0;
        double right = 0;
    };
    Place place_of(const engine::Vec3& p, const engine::Vec3& at) const;
    // Waiting for an animal to clear the road.
    bool waiting() const { return m_waiting; }
    const std::vector<engine::Vec3>& route() const { return m_route; }

private:
    double along(std::size_t from) const;
    engine::Vec3 ahead_point(const engine::Vec3& at, double look) const;
    // The speed the hazards in sight allow, and the sideways shift (m, right positive) that keeps
    // the rig wide of a mine by the line.
    double hazard_speed(const engine::Vec3& at, double cap);
    double turn_ahead(double distance) const;
    void steer_towards(const engine::Vec3& at, double speed);
    void hold_speed(double speed, double target);
    void set(engine::PedalInput* pedal, double depth);

    engine::GameObject& m_rig;
    engine::VehicleController* m_vehicle = nullptr;
    std::vector<engine::Vec3> m_route;
    DrivingPedals m_pedals;
    std::size_t m_next = 1;
    std::unique_ptr<HazardSight> m_sight;
    double m_swerve = 0;
    bool m_waiting = false;
};

}  // namespace app
