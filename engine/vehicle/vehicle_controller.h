// VehicleController: drives a wheeled vehicle (the truck root, which carries the Rigidbody) from
// the gathered on-screen inputs: engine on/off, a gearbox with reverse as gear -1 and a
// semi-automatic mode, brakes and handbrake, rate-limited steering that tightens at speed, and a
// standstill hold so a stopped truck really stands. Visible wheels follow their colliders.
// Per-truck tuning lives in the fields so scenes set it. Disabled, it lets go of the drive and
// brakes the wheels so the vehicle rolls to a stop. The dashboard's driver-aid, light and
// indicator flags are kept here for the truck's own lights and effects to read. Its engine sound
// runs while the engine does, its pitch rising with the speed.
// Leans on engine/core, engine/physics (Rigidbody, WheelCollider), engine/audio and VehicleInputs.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/vehicle/vehicle_inputs.h"
#include "engine/vehicle/vehicle_wheel.h"

namespace engine {

class Rigidbody;
class World;

enum class VehicleIndicator { Off, Left, Right, Hazard };

class VehicleController : public Component {
    CONVOY_COMPONENT(VehicleController)

public:
    // Whether the player drives this vehicle; off, it ignores the controls and brakes to a hold.
    bool canControl = true;
    bool engineRunning = false;
    // Shift among forward gears by engine speed once a forward gear is in.
    bool semiAutomaticGear = true;
    int currentGear = 0;  // -1 reverse, 0 first forward gear, up to gearRatios.size() - 1

    // Gearbox and engine.
    std::vector<float> gearRatios{6.5f, 4.2f, 2.8f, 1.9f, 1.35f, 1.0f};
    float reverseRatio = 6.0f;
    float finalRatio = 4.5f;
    float maxEngineTorque = 600;  // N m at the flywheel, at the top of the curve
    float minEngineRpm = 700;
    float maxEngineRpm = 2400;
    float shiftUpRpm = 2150;
    float shiftDownRpm = 1000;
    float shiftDelay = 0.6f;         // s between two automatic shifts
    float engineBrakeTorque = 250;   // N m on each driven wheel while coasting with the engine on

    // Brakes, per wheel.
    float maxBrakeTorque = 7000;
    float handbrakeTorque = 12000;

    // Steering.
    float maxSteerAngle = 35;        // degrees at a crawl
    float highSpeedSteerAngle = 12;  // degrees at maxSpeed
    float steerSpeed = 70;           // degrees per second the front wheels turn

    // Limits.
    float maxSpeed = 75;          // km/h in forward gears
    float maxReverseSpeed = 18;   // km/h in reverse
    float holdSpeed = 0.3f;       // m/s: below it, with no throttle, the brakes hold the vehicle

    std::vector<VehicleWheel> wheels;

    // Looping engine noise: pitch kMinEnginePitch at rest up to kMinEnginePitch + kEnginePitchSpan at maxSpeed.
    Ref<AudioSource> engineSound;
    static constexpr double kMinEnginePitch = 0.7;
    static constexpr double kEnginePitchSpan = 0.9;

    // Dashboard flags.
    bool absOn = true;
    bool espOn = true;
    bool tcsOn = true;
    bool headlightsOn = false;
    VehicleIndicator indicator = VehicleIndicator::Off;

    // Operations.
    void KillOrStartEngine() { engineRunning = !engineRunning; }
    void StartEngine() { engineRunning = true; }
    void KillEngine() { engineRunning = false; }
    // -1 reverse, 0 first forward gear; held within the gears there are.
    void GearShiftTo(int gear);

    // Read-outs.
    double speed_kmh() const;
    // m/s along the vehicle's forward, negative when rolling backwards.
    double forward_speed() const;
    int gear() const { return currentGear; }
    bool engine_running() const { return engineRunning; }
    bool can_control() const { return canControl; }
    void set_can_control(bool on) { canControl = on; }
    double engine_rpm() const { return m_engine_rpm; }
    double steer_angle() const { return m_steer_angle; }
    bool holding() const { return m_holding; }
    // What the driver asked for in the last step (throttle as the engine took it), for the
    // truck's lamps and effects.
    const VehicleInputs& last_inputs() const { return m_last_inputs; }

    // Controllers that are enabled on active objects, in scene order.
    static std::vector<VehicleController*> all(const World& world);

    void on_enable() override;
    void on_disable() override;
    void fixed_update() override;
    void update() override;

private:
    VehicleInputs driver_inputs();
    void steer_wheels(double steer, double dt);
    void auto_shift(double throttle, double dt);
    void drive(const VehicleInputs& in);
    double overall_ratio() const;
    double drive_torque(double throttle) const;
    double governor_brake() const;
    double speed_in_gear_direction() const;
    double speed_cap_kmh() const;
    double wheel_radius() const;
    int powered_count() const;
    void set_wheel(VehicleWheel& w, double motor, double brake);
    void let_go();
    void update_engine_sound();
    Rigidbody* body() const;

    double m_engine_rpm = 0;
    double m_steer_angle = 0;
    double m_shift_timer = 0;
    bool m_holding = false;
    VehicleInputs m_last_inputs;
};

}  // namespace engine

CONVOY_ENUM(engine::VehicleIndicator, "Off", "Left", "Right", "Hazard");
