// RouteDriver: drives a rig along a line of route points with the on-screen pedals and the steering
// buttons, as a careful player would: pure pursuit on the route, slower into bends, and a stop at
// the last point. It only presses controls; it never moves the truck or writes a game field.
// Leans on the vehicle package's PedalInput and VehicleController (for the speed a player reads).
#pragma once

#include <cstddef>
#include <vector>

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
};

class RouteDriver {
public:
    // Wheelbase of the trucks, front axle to the driven axles, for the steering geometry.
    static constexpr double kWheelbase = 4.2;
    static constexpr double kCruise = 11.0;  // m/s on the straight
    static constexpr double kSlowest = 5.0;  // m/s into the tightest bend

    RouteDriver(engine::GameObject& rig, std::vector<engine::Vec3> route, DrivingPedals pedals);

    // One frame's pedals; true once the rig stands still at the end of the route.
    bool step();
    // Lets go of the gas and the steering (the brake stays as it is).
    void release();
    // Metres from a point to the route's centre line.
    double off_route(const engine::Vec3& p) const;
    const std::vector<engine::Vec3>& route() const { return m_route; }

private:
    double along(std::size_t from) const;
    engine::Vec3 ahead_point(const engine::Vec3& at, double look) const;
    double turn_ahead(double distance) const;
    void steer_towards(const engine::Vec3& at, double speed);
    void hold_speed(double speed, double target);

    engine::GameObject& m_rig;
    engine::VehicleController* m_vehicle = nullptr;
    std::vector<engine::Vec3> m_route;
    DrivingPedals m_pedals;
    std::size_t m_next = 1;
};

}  // namespace app
