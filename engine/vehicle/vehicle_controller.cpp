/*
 * Turns the driver's inputs into a steering angle, motor torque and brake torque on the wheel
 * colliders, once per physics step. fixed_update gathers the inputs, steers, picks the gear and
 * then drives, in that order, so the torque is worked out with the gear just chosen. Torques reach
 * the colliders through set_wheel, and a wheel that brakes gets no motor torque. update works
 * apart from this: it copies collider poses to the visible models and keeps the engine sound in
 * step with the engine and the speed.
 */
#include "engine/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/drivetrain.h"
#include "engine/vehicle/vehicle_settings.h"

namespace engine {
namespace {

constexpr double kMsToKmh = 3.6;
// Pedal travel below this counts as released, so a resting finger does not undo the hold.
constexpr double kPedalDeadZone = 0.05;
// The speed cap fades the drive out over its last few km/h instead of cutting it.
constexpr double kLimiterFadeKmh = 3;
// Past the cap and its fade, the brakes reach full force over this many km/h.
constexpr double kGovernorSpanKmh = 10;
// A vehicle nobody drives any more (its controller switched off) brakes this hard.
constexpr double kUnattendedBrakeShare = 0.3;

}  // namespace

void VehicleController::reflect(TypeBuilder<VehicleController>& t) {
    t.field("canControl", &VehicleController::canControl);
    t.field("engineRunning", &VehicleController::engineRunning);
    t.field("semiAutomaticGear", &VehicleController::semiAutomaticGear);
    t.field("currentGear", &VehicleController::currentGear);
    t.field("gearRatios", &VehicleController::gearRatios);
    t.field("reverseRatio", &VehicleController::reverseRatio);
    t.field("finalRatio", &VehicleController::finalRatio);
    t.field("maxEngineTorque", &VehicleController::maxEngineTorque);
    t.field("minEngineRpm", &VehicleController::minEngineRpm);
    t.field("maxEngineRpm", &VehicleController::maxEngineRpm);
    t.field("shiftUpRpm", &VehicleController::shiftUpRpm);
    t.field("shiftDownRpm", &VehicleController::shiftDownRpm);
    t.field("shiftDelay", &VehicleController::shiftDelay);
    t.field("engineBrakeTorque", &VehicleController::engineBrakeTorque);
    t.field("maxBrakeTorque", &VehicleController::maxBrakeTorque);
    t.field("handbrakeTorque", &VehicleController::handbrakeTorque);
    t.field("maxSteerAngle", &VehicleController::maxSteerAngle);
    t.field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle);
    t.field("steerSpeed", &VehicleController::steerSpeed);
    t.field("maxSpeed", &VehicleController::maxSpeed);
    t.field("maxReverseSpeed", &VehicleController::maxReverseSpeed);
    t.field("holdSpeed", &VehicleController::holdSpeed);
    t.field("wheels", &VehicleController::wheels);
    t.field("engineSound", &VehicleController::engineSound);
    t.field("absOn", &VehicleController::absOn);
    t.field("espOn", &VehicleController::espOn);
    t.field("tcsOn", &VehicleController::tcsOn);
    t.field("headlightsOn", &VehicleController::headlightsOn);
    t.field("indicator", &VehicleController::indicator);
    t.read_only("engineRpm", &VehicleController::m_engine_rpm);
    t.read_only("steerAngle", &VehicleController::m_steer_angle);
    t.read_only("holding", &VehicleController::m_holding);
    t.op("KillOrStartEngine", &VehicleController::KillOrStartEngine);
    t.op("StartEngine", &VehicleController::StartEngine);
    t.op("KillEngine", &VehicleController::KillEngine);
    t.op("GearShiftTo", &VehicleController::GearShiftTo);
    t.op("SetCanControl", &VehicleController::set_can_control);
}

std::vector<VehicleController*> VehicleController::all(const World& world) {
    std::vector<VehicleController*> out = world.find_objects_of_type<VehicleController>();
    std::erase_if(out, [](const VehicleController* v) { return !v->is_active_and_enabled(); });
    return out;
}

// With no gearRatios, top is -1; the max still leaves gear 0 selectable, and overall_ratio then
// answers 0, so the vehicle has no drive.
void VehicleController::GearShiftTo(int gear) {
    const int top = static_cast<int>(gearRatios.size()) - 1;
    currentGear = std::clamp(gear, -1, std::max(top, 0));
    // Restarted by manual shifts too, so auto_shift can't overrule the driver's choice until
    // shiftDelay has run out.
    m_shift_timer = shiftDelay;
}

Rigidbody* VehicleController::body() const { return game_object().get_component<Rigidbody>(); }

// Along the ground only: a raycast vehicle at rest reads a small vertical speed from its springs.
double VehicleController::speed_kmh() const {
    const Rigidbody* b = body();
    if (!b) return 0;
    const Vec3 up = transform().up();
    const Vec3 v = b->velocity();
    return (v - up * v.dot(up)).length() * kMsToKmh;
}

double VehicleController::forward_speed() const {
    const Rigidbody* b = body();
    return b ? b->velocity().dot(transform().forward()) : 0;
}

// Can only start the engine: with the switch off, or no settings in the world, engineRunning keeps
// the value it had.
void VehicleController::on_enable() {
    const VehicleSettings* settings = vehicle_settings(world());
    if (settings && settings->runEngineAtAwake) StartEngine();
}

void VehicleController::on_disable() { let_go(); }

// fixed_update stops with the component, so the wheels are left braking rather than driving.
void VehicleController::let_go() {
    m_holding = false;
    // With the default maxBrakeTorque this is 0.3 * 7000 = 2100 N m on each wheel.
    for (VehicleWheel& w : wheels) set_wheel(w, 0, maxBrakeTorque * kUnattendedBrakeShare);
}

// Nobody at the wheel: the brakes come on gently, as when the controller is switched off.
VehicleInputs VehicleController::driver_inputs() {
    // The order is throttle, brake, steer, handbrake. The brake share lies above the pedal dead
    // zone, so drive treats it like a pressed pedal, and the zero steer brings the front wheels
    // back to straight.
    if (!canControl) return {0, kUnattendedBrakeShare, 0, 0};
    return gather_vehicle_inputs(world());
}

void VehicleController::fixed_update() {
    const double dt = world().time().fixed_delta_time();
    const VehicleInputs in = driver_inputs();
    // A stopped engine makes the throttle count as released everywhere below, so a pressed pedal
    // neither pulls nor undoes the standstill hold.
    const double throttle = engineRunning ? in.throttle : 0.0;
    m_last_inputs = {throttle, in.brake, in.steer, in.handbrake};
    steer_wheels(in.steer, dt);
    auto_shift(throttle, dt);
    drive(m_last_inputs);
}

void VehicleController::steer_wheels(double steer, double dt) {
    const double speed_share = maxSpeed > 0 ? std::clamp(speed_kmh() / maxSpeed, 0.0, 1.0) : 0.0;
    // Blends from the crawl angle to the high-speed one. With the defaults, 37.5 of 75 km/h gives
    // a share of 0.5 and a lock of 35 + (12 - 35) * 0.5 = 23.5 degrees.
    const double lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * speed_share;
    const double wanted = std::clamp(steer, -1.0, 1.0) * lock;
    const double step = std::max(0.0f, steerSpeed) * dt;
    // Moves toward the wanted angle by at most one step and never past it: 70 degrees per second
    // over a 0.02 s step allows 1.4 degrees.
    m_steer_angle += std::clamp(wanted - m_steer_angle, -step, step);
    for (VehicleWheel& w : wheels) {
        if (w.steer && w.collider) w.collider->steerAngle = static_cast<float>(m_steer_angle);
    }
}

// Negative in reverse, which is what turns the drive torque backwards. By default first gear gives
// 6.5 * 4.5 = 29.25 and reverse -27.
double VehicleController::overall_ratio() const {
    if (currentGear < 0) return -reverseRatio * finalRatio;
    if (gearRatios.empty()) return 0;
    // currentGear is a public field and can be set without GearShiftTo's clamp, so a gear past the
    // end is read as the top one here.
    const auto index = static_cast<std::size_t>(std::min<int>(currentGear, static_cast<int>(gearRatios.size()) - 1));
    return gearRatios[index] * finalRatio;
}

// The engine speed and the shift timer are brought up to date before the early return, so the
// read-out and the delay also run in reverse and in manual mode.
void VehicleController::auto_shift(double throttle, double dt) {
    m_engine_rpm = drivetrain::engine_rpm(forward_speed(), overall_ratio(), wheel_radius(), minEngineRpm);
    m_shift_timer = std::max(0.0, m_shift_timer - dt);
    if (!semiAutomaticGear || currentGear < 0 || m_shift_timer > 0) return;
    const bool pulling = throttle > kPedalDeadZone;
    const int next = drivetrain::next_auto_gear(currentGear, m_engine_rpm, pulling, gearRatios, shiftUpRpm, shiftDownRpm);
    if (next == currentGear) return;
    GearShiftTo(next);
    // The ratio has just changed, so the engine speed is worked out again; otherwise the read-out
    // would show the old gear's value for a step.
    m_engine_rpm = drivetrain::engine_rpm(forward_speed(), overall_ratio(), wheel_radius(), minEngineRpm);
}

// The first driven wheel with a collider stands for them all; 0 means there is none.
double VehicleController::wheel_radius() const {
    for (const VehicleWheel& w : wheels) {
        if (w.power && w.collider) return w.collider->radius;
    }
    return 0;
}

int VehicleController::powered_count() const {
    return static_cast<int>(std::count_if(wheels.begin(), wheels.end(),
                                          [](const VehicleWheel& w) { return w.power && w.collider; }));
}

// Positive when moving the way the gear drives: rolling backwards at 2 m/s reads 2 in reverse and
// -2 in a forward gear.
double VehicleController::speed_in_gear_direction() const {
    return currentGear < 0 ? -forward_speed() : forward_speed();
}

double VehicleController::speed_cap_kmh() const { return currentGear < 0 ? maxReverseSpeed : maxSpeed; }

// Torque on each driven wheel, signed with the gear: the engine curve through the gearbox, faded
// out at the speed cap of the gear's direction.
double VehicleController::drive_torque(double throttle) const {
    const int driven = powered_count();
    // Also keeps the division by driven below from meeting zero.
    if (throttle <= 0 || driven == 0) return 0;
    const double along = speed_in_gear_direction();
    const double cap = drivetrain::limiter_share(along * kMsToKmh, speed_cap_kmh(), kLimiterFadeKmh);
    const double raw_rpm = drivetrain::engine_rpm(along, overall_ratio(), wheel_radius(), 0);
    // The curve is read at minEngineRpm or above, so a vehicle pulling away from rest gets the
    // idle share.
    const double curve = drivetrain::torque_share(std::max<double>(raw_rpm, minEngineRpm), minEngineRpm, maxEngineRpm);
    // Full throttle in first gear with two driven wheels, curve and cap both 1, gives 600 * 29.25
    // / 2 = 8775 N m on each.
    return throttle * maxEngineTorque * curve * cap * overall_ratio() / driven;
}

// Downhill the cap is kept with the brakes, harder the further past it the vehicle runs.
double VehicleController::governor_brake() const {
    // Starts only beyond the fade, so limiter and brakes don't overlap. With a 75 km/h cap nothing
    // happens up to 78, 83 gives half of maxBrakeTorque and 88 or more gives all of it.
    const double over = speed_in_gear_direction() * kMsToKmh - speed_cap_kmh() - kLimiterFadeKmh;
    return over > 0 ? maxBrakeTorque * std::min(1.0, over / kGovernorSpanKmh) : 0.0;
}

void VehicleController::drive(const VehicleInputs& in) {
    const bool pulling = in.throttle > kPedalDeadZone;
    // Looks at speed along the vehicle only, and any throttle beyond the dead zone releases the
    // hold at once, so the vehicle can pull away.
    m_holding = !pulling && std::abs(forward_speed()) < holdSpeed;
    const double torque = pulling ? drive_torque(in.throttle) : 0.0;
    const double pedal_brake = in.brake > kPedalDeadZone ? in.brake * maxBrakeTorque : 0.0;
    const double coast = engineRunning && !pulling ? engineBrakeTorque : 0.0;
    const double governor = governor_brake();
    for (VehicleWheel& w : wheels) {
        // The stronger of pedal and governor wins, while the handbrake is added on top.
        double brake = std::max(pedal_brake, governor);
        if (w.handbrake && in.handbrake > kPedalDeadZone) brake += in.handbrake * handbrakeTorque;
        // Engine braking is a floor, not an extra: at half pedal the 3500 N m already exceeds the
        // default 250, so it changes nothing.
        if (w.power) brake = std::max(brake, coast);
        // Held: braked and undriven, so the physics keeps the stopped vehicle still.
        if (m_holding) brake = std::max<double>(brake, maxBrakeTorque);
        // Decided wheel by wheel: a handbrake that acts on undriven wheels alone leaves the
        // powered ones pulling.
        set_wheel(w, brake > 0 ? 0.0 : (w.power ? torque : 0.0), brake);
    }
}

// Wheels without a collider are skipped here, so callers can pass the whole list unchecked.
void VehicleController::set_wheel(VehicleWheel& w, double motor, double brake) {
    if (!w.collider) return;
    w.collider->motorTorque = static_cast<float>(motor);
    w.collider->brakeTorque = static_cast<float>(brake);
}

void VehicleController::update() {
    update_engine_sound();
    for (VehicleWheel& w : wheels) {
        if (!w.collider || !w.model) continue;
        Vec3 position;
        Quat rotation;
        w.collider->get_world_pose(position, rotation);
        w.model->transform().set_position_and_rotation(position, rotation);
    }
}

// A paused source stays paused for whoever paused it; a disabled or hidden one is left alone.
void VehicleController::update_engine_sound() {
    AudioSource* sound = engineSound.get();
    if (!sound || !sound->is_active_and_enabled() || sound->is_paused()) return;
    if (!engineRunning) {
        if (sound->is_playing()) sound->stop();
        return;
    }
    const double share = maxSpeed > 0 ? std::clamp(speed_kmh() / maxSpeed, 0.0, 1.0) : 0.0;
    // At half of maxSpeed the pitch is 0.7 + 0.9 * 0.5 = 1.15; beyond maxSpeed it stays at 1.6.
    sound->pitch = static_cast<float>(kMinEnginePitch + kEnginePitchSpan * share);
    // Asked first so a sound already running isn't started again on each update.
    if (!sound->is_playing()) sound->play();
}

}  // namespace engine
