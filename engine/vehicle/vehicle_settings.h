// VehicleSettings: the vehicle package's switches for the whole world (engine running when a
// vehicle is switched on, tilt or on-screen wheel steering and its sensitivity). A WorldSystem so
// nothing is global.
// Leans on engine/core only.
#pragma once

#include "engine/core/world_system.h"

namespace engine {

class World;

class VehicleSettings final : public WorldSystem {
public:
    // A vehicle switched on (controller enabled, object activated) starts with its engine running.
    bool runEngineAtAwake = false;
    // Steer from the "Tilt" input axis.
    bool useAccelerometerForSteering = false;
    // Steer from the on-screen SteeringWheel; with both off the SteerLeft/SteerRight pedals steer.
    bool useSteeringWheelForSteering = false;
    // Gain on the wheel's and the tilt's steering (the arrows steer fully either way); the result
    // still ends at full lock.
    double steeringSensitivity = 1;

    bool run_engine_at_awake() const { return runEngineAtAwake; }
    void set_run_engine_at_awake(bool on) { runEngineAtAwake = on; }
    bool use_accelerometer_for_steering() const { return useAccelerometerForSteering; }
    void set_use_accelerometer_for_steering(bool on) { useAccelerometerForSteering = on; }
    bool use_steering_wheel_for_steering() const { return useSteeringWheelForSteering; }
    void set_use_steering_wheel_for_steering(bool on) { useSteeringWheelForSteering = on; }
    double steering_sensitivity() const { return steeringSensitivity; }
    void set_steering_sensitivity(double gain) { steeringSensitivity = gain < 0 ? 0 : gain; }
};

// The world's settings, or nullptr before install_vehicle.
VehicleSettings* vehicle_settings(const World& world);

}  // namespace engine
