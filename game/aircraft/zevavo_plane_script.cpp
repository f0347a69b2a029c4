/*
 * Flies the aircraft from gamepad input, one frame at a time, and drives its animators, engine
 * sound and camera rig. Each update turns the aircraft, reads the controls, moves it and then
 * places the camera. Most steps communicate through fields, so their order decides whether a value
 * acts in this frame or the next. Speed is negative when moving forward, and rates and counters
 * mostly advance per frame, not per second. A collision returns the aircraft to its start.
 */
#include "game/aircraft/zevavo_plane_script.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace {

// These objects are looked up by exact name in start(), so renaming one in the scene leaves its
// reference empty.
constexpr const char* kCannon1 = "ZEVAVO CANNON ANIMATED";
constexpr const char* kCannon2 = "ZEVAVO CANNON ANIMATED (1)";
constexpr const char* kCameraRig = "zevavo plane main camera parent object";

// The animator parameters are addressed by these exact strings, which must match the names in the
// animator.
constexpr const char* kPitchFloat = "ZEVAVO PLANE PITCH FLOAT";
constexpr const char* kRollFloat = "ZEVAVO PLANE ROLL FLOAT";
constexpr const char* kFlyingFast = "ZEVAVO PLANE IF FLYING FAST";
constexpr const char* kWeaponsDoor = "ZEVAVO PLANE WEAPONS DOOR BOOL";
constexpr const char* kYawLeft = "ZEVAVO PLANE YAW LEFT BOOL";
constexpr const char* kYawRight = "ZEVAVO PLANE YAW RIGHT BOOL";
constexpr const char* kExhaust = "ZEVAVO PLANE EXAUST BOOL";
constexpr const char* kWheels = "ZEVAVO PLANE WHEELS BOOL";
constexpr const char* kCannonBool = "ZEVAVO CANNON BOOL";

constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kVertical = "Vertical";
constexpr const char* kLeftBumper = "xbox left bumper";
constexpr const char* kRightBumper = "xbox right bumper";
constexpr const char* kThrottleUp = "xbox y button";
constexpr const char* kThrottleDown = "xbox a button";
constexpr const char* kWeaponsButton = "xbox x button";
constexpr const char* kGearAxis = "Dpad down button";
constexpr const char* kCameraTurn = "Horizontal right stick";
constexpr const char* kCameraTilt = "Vertical right stick";

// Forward is negative, so a smaller number is faster. Going beyond -0.08 starts flight, and from
// then on the same value is the slowest speed allowed.
constexpr float kFlyingSpeed = -0.08f;
// Fifty steps of 0.02 from 1 land a few float roundings above 0; the lockout still ends at fifty.
constexpr float kLockoutTolerance = 1e-5f;

// An animator that was not found is skipped, so the controls still work without it.
void set_bool(const engine::Ref<engine::Animator>& animator, const char* name, bool value) {
    if (engine::Animator* a = animator.get()) a->set_bool(name, value);
}

}  // namespace

// Values set through these fields before start() do not last: start() rewrites the references,
// tuning values and counters, and the camera step recomputes the rest every frame.
void ZEVAVO_PLANE_SCRIPT::reflect(engine::TypeBuilder<ZEVAVO_PLANE_SCRIPT>& t) {
    t.field("zevavocannon1", &ZEVAVO_PLANE_SCRIPT::zevavocannon1);
    t.field("zevavocannon2", &ZEVAVO_PLANE_SCRIPT::zevavocannon2);
    t.field("plane_camera_parent", &ZEVAVO_PLANE_SCRIPT::plane_camera_parent);
    t.field("zevavocannonanim1", &ZEVAVO_PLANE_SCRIPT::zevavocannonanim1);
    t.field("zevavocannonanim2", &ZEVAVO_PLANE_SCRIPT::zevavocannonanim2);
    t.field("anim", &ZEVAVO_PLANE_SCRIPT::anim);
    t.field("plane_audio", &ZEVAVO_PLANE_SCRIPT::plane_audio);
    t.field("dpad_down_ready", &ZEVAVO_PLANE_SCRIPT::dpad_down_ready);
    t.field("xbutton_ready", &ZEVAVO_PLANE_SCRIPT::xbutton_ready);
    t.field("is_flying", &ZEVAVO_PLANE_SCRIPT::is_flying);
    t.field("is_accelerating", &ZEVAVO_PLANE_SCRIPT::is_accelerating);
    t.field("xbutton_current", &ZEVAVO_PLANE_SCRIPT::xbutton_current);
    t.field("dpad_down_select", &ZEVAVO_PLANE_SCRIPT::dpad_down_select);
    t.field("forward_speed", &ZEVAVO_PLANE_SCRIPT::forward_speed);
    t.field("stall_speed", &ZEVAVO_PLANE_SCRIPT::stall_speed);
    t.field("forward_constant", &ZEVAVO_PLANE_SCRIPT::forward_constant);
    t.field("dpad_down_current", &ZEVAVO_PLANE_SCRIPT::dpad_down_current);
    t.field("dpad_down_delaytime", &ZEVAVO_PLANE_SCRIPT::dpad_down_delaytime);
    t.field("plane_enginesound_pitch", &ZEVAVO_PLANE_SCRIPT::plane_enginesound_pitch);
    t.field("plane_pitch_volume", &ZEVAVO_PLANE_SCRIPT::plane_pitch_volume);
    t.field("gyroX", &ZEVAVO_PLANE_SCRIPT::gyroX);
    t.field("gyroY", &ZEVAVO_PLANE_SCRIPT::gyroY);
    t.field("roll_speed", &ZEVAVO_PLANE_SCRIPT::roll_speed);
    t.field("pitch_speed", &ZEVAVO_PLANE_SCRIPT::pitch_speed);
    t.field("yaw_speed", &ZEVAVO_PLANE_SCRIPT::yaw_speed);
    t.field("gyrotiming", &ZEVAVO_PLANE_SCRIPT::gyrotiming);
    t.field("exaustfloat", &ZEVAVO_PLANE_SCRIPT::exaustfloat);
    t.field("delaytime_forcannonweapondoor", &ZEVAVO_PLANE_SCRIPT::delaytime_forcannonweapondoor);
    t.field("verticalaxis_pos", &ZEVAVO_PLANE_SCRIPT::verticalaxis_pos);
    t.field("horizontalaxis_pos", &ZEVAVO_PLANE_SCRIPT::horizontalaxis_pos);
    t.field("max_speed", &ZEVAVO_PLANE_SCRIPT::max_speed);
    t.field("temp", &ZEVAVO_PLANE_SCRIPT::temp);
    t.field("plane_rot_X", &ZEVAVO_PLANE_SCRIPT::plane_rot_X);
    t.field("plane_rot_Y", &ZEVAVO_PLANE_SCRIPT::plane_rot_Y);
    t.field("plane_rot_Z", &ZEVAVO_PLANE_SCRIPT::plane_rot_Z);
    t.field("right_stick_horizontal", &ZEVAVO_PLANE_SCRIPT::right_stick_horizontal);
    t.field("right_stick_vertical", &ZEVAVO_PLANE_SCRIPT::right_stick_vertical);
    t.field("camera_multiplier", &ZEVAVO_PLANE_SCRIPT::camera_multiplier);
    t.op("reset_plane", &ZEVAVO_PLANE_SCRIPT::reset_plane);
}

void ZEVAVO_PLANE_SCRIPT::start() {
    zevavocannon1.reset(world().find(kCannon1));
    zevavocannon2.reset(world().find(kCannon2));
    plane_camera_parent.reset(world().find(kCameraRig));
    // The cannons' animators are sought from the named object upwards, while the aircraft's own is
    // sought downwards among its children.
    zevavocannonanim1.reset(zevavocannon1 ? zevavocannon1->get_component_in_parent<engine::Animator>() : nullptr);
    zevavocannonanim2.reset(zevavocannon2 ? zevavocannon2->get_component_in_parent<engine::Animator>() : nullptr);
    anim.reset(game_object().get_component_in_children<engine::Animator>());
    plane_audio.reset(game_object().get_component<engine::AudioSource>());

    dpad_down_ready = true;
    xbutton_ready = true;
    is_flying = false;
    is_accelerating = false;
    xbutton_current = 0;
    dpad_down_select = 0;
    forward_speed = 0;
    stall_speed = -0.15f;
    forward_constant = 0;
    dpad_down_current = 0;
    dpad_down_delaytime = 0;
    plane_enginesound_pitch = 1;
    plane_pitch_volume = 0.2f;
    gyroX = gyroY = 0;
    roll_speed = pitch_speed = yaw_speed = 0;
    gyrotiming = 0;
    exaustfloat = 0;
    delaytime_forcannonweapondoor = 0;
    verticalaxis_pos = horizontalaxis_pos = 0;
    max_speed = -0.5f;
    camera_multiplier = 179;
}

void ZEVAVO_PLANE_SCRIPT::update() {
    // The aircraft moves first, so the camera takes this frame's pose and does not trail behind
    // it.
    xboxOneControllerUpdate();
    plane_camera_class();
}

// The step's contact with anything, the runway included, ends the flight where it began.
void ZEVAVO_PLANE_SCRIPT::on_collision_enter(const engine::Collision&) {
    auto* body = game_object().get_component<engine::Rigidbody>();
    // The body is kinematic only while the aircraft is put back. Without a Rigidbody the reset
    // still happens.
    if (body) body->set_kinematic(true);
    reset_plane();
    if (body) body->set_kinematic(false);
}

// Clearing is_flying matters as much as clearing the speed: left set, the next speed() would pull
// 0 back to -0.08 and the aircraft would set off by itself. Throttle, gear, weapon and sound state
// carry over.
void ZEVAVO_PLANE_SCRIPT::reset_plane() {
    forward_speed = 0;
    is_flying = false;
    transform().set_position(kStartPosition);
    transform().set_euler_angles({0, 0, 0});
}

void ZEVAVO_PLANE_SCRIPT::xboxOneControllerUpdate() {
    // The turn uses the rates stored in the previous frame, because read_stick() and yaw() refresh
    // them further down. In the same way speed() runs before throttle(), so a throttle change
    // reaches the speed one frame later.
    transform().rotate({roll_speed, yaw_speed, pitch_speed});
    read_stick();
    send_to_animator();
    weapons();
    yaw();
    afterburner();
    speed();
    throttle();
    landing_gear();
    engine_sound();
}

void ZEVAVO_PLANE_SCRIPT::read_stick() {
    const engine::Input& input = world().input();
    // The names cross over: gyroY holds the horizontal axis and feeds the animator's roll, gyroX
    // holds the vertical axis and feeds its pitch. A full stick gives a roll rate of 2 and a pitch
    // rate of 1 per frame, whatever the frame's length.
    horizontalaxis_pos = gyroY = static_cast<float>(input.axis(kHorizontal));
    verticalaxis_pos = gyroX = static_cast<float>(input.axis(kVertical));
    roll_speed = 2 * horizontalaxis_pos;
    pitch_speed = verticalaxis_pos;
}

// The surfaces follow the stick twenty times a second rather than every frame.
void ZEVAVO_PLANE_SCRIPT::send_to_animator() {
    gyrotiming += static_cast<float>(world().time().delta_time());
    // Time builds up until it passes 0.05, then starts again from zero and drops any excess. With
    // frames of 0.02 seconds the sums are 0.02, 0.04 and 0.06, so the third frame sends.
    if (gyrotiming <= 0.05f) return;
    if (engine::Animator* a = anim.get()) {
        a->set_float(kPitchFloat, gyroX);
        a->set_float(kRollFloat, gyroY);
        a->set_bool(kFlyingFast, forward_speed <= stall_speed);
    }
    gyrotiming = 0;
}

void ZEVAVO_PLANE_SCRIPT::weapons() {
    const engine::Input& input = world().input();
    const bool pressed = input.button_down(kWeaponsButton);
    // Each press flips xbutton_current between 0 and 1. Lowering xbutton_ready here keeps the
    // second test from undoing the flip in the same frame; it rises again once the button is
    // released.
    if (pressed && xbutton_ready && xbutton_current == 0) {
        xbutton_current = 1;
        xbutton_ready = false;
    }
    if (pressed && xbutton_ready && xbutton_current == 1) {
        xbutton_current = 0;
        xbutton_ready = false;
    }
    const bool held = input.button(kWeaponsButton);
    if (!held) xbutton_ready = true;

    // The delay is counted in frames. Every frame that holds the doors open sets it to 0.5, and it
    // then loses 0.1 a frame, so closing must wait about six frames after the last of those. The
    // close is sent only while the button is still held.
    delaytime_forcannonweapondoor -= 0.1f;
    if (held && xbutton_current == 1) {
        set_weapons(true);
        delaytime_forcannonweapondoor = 0.5f;
    } else if (held && xbutton_current == 0 && delaytime_forcannonweapondoor < 0) {
        set_weapons(false);
        delaytime_forcannonweapondoor = 0;
    }
}

void ZEVAVO_PLANE_SCRIPT::set_weapons(bool open) {
    set_bool(anim, kWeaponsDoor, open);
    set_bool(zevavocannonanim1, kCannonBool, open);
    set_bool(zevavocannonanim2, kCannonBool, open);
}

void ZEVAVO_PLANE_SCRIPT::yaw() {
    const engine::Input& input = world().input();
    const bool left = input.button(kLeftBumper);
    const bool right = input.button(kRightBumper);
    set_bool(anim, kYawLeft, left);
    if (left) yaw_speed = -0.2f;
    set_bool(anim, kYawRight, right);
    // With both bumpers held both animator flags are true, but the right one is assigned last and
    // decides the turn.
    if (right) yaw_speed = 0.2f;
    if (!left && !right) yaw_speed = 0;
}

void ZEVAVO_PLANE_SCRIPT::afterburner() {
    const bool held = world().input().button(kThrottleUp);
    // The value acts as a warm-up: it gains 0.1 a frame while held, up to about 2, and loses 0.2
    // when released. From 0 the exhaust lights after about fourteen frames; from 2 it passes 1.8,
    // 1.6 and 1.4 and goes out at 1.2, on the fourth.
    if (held && exaustfloat < 2) exaustfloat += 0.1f;
    if (!held && exaustfloat > 0.1f) exaustfloat -= 0.2f;
    if (exaustfloat > 1.3f) set_bool(anim, kExhaust, true);
    if (exaustfloat < 1.3f) set_bool(anim, kExhaust, false);
}

// The move is per frame, not per second: the throttle's change is what the frame's time scales.
void ZEVAVO_PLANE_SCRIPT::speed() {
    forward_speed += forward_constant * static_cast<float>(world().time().delta_time());
    transform().translate({forward_speed, 0, 0});
    // Until -0.08 is passed the aircraft may roll at any slower speed. Afterwards is_flying stays
    // set until a reset, and a speed of -0.07 is put back to -0.08, so releasing the throttle
    // cannot stop it in the air.
    if (forward_speed < kFlyingSpeed) {
        is_flying = true;
    } else if (is_flying && forward_speed > kFlyingSpeed) {
        forward_speed = kFlyingSpeed;
    }
    // The limits apply after the move, so a frame can travel slightly past max_speed before the
    // stored value is cut back to -0.5.
    if (forward_speed < max_speed) forward_speed = max_speed;
    if (forward_speed > 0) forward_speed = 0;
}

void ZEVAVO_PLANE_SCRIPT::throttle() {
    const engine::Input& input = world().input();
    const bool down = input.button(kThrottleDown);
    const bool up = input.button(kThrottleUp);
    if (down && forward_speed < -kFlyingSpeed) {
        is_accelerating = false;
        forward_constant += 0.0005f;
    }
    // Holding the button changes the acceleration, not the speed, so the push grows with time.
    // From rest, with frames of 0.02 seconds, takeoff speed comes after about ninety frames.
    if (up && forward_speed > max_speed) {
        is_accelerating = true;
        forward_constant -= 0.001f;
    }
    // Letting go of both buttons drops the built-up acceleration at once, and the speed then
    // decays by 0.0001 a frame.
    if (!down && !up) {
        forward_constant = 0;
        is_accelerating = false;
        if (forward_speed < 0) forward_speed += 0.0001f;
    }
}

void ZEVAVO_PLANE_SCRIPT::landing_gear() {
    dpad_down_current = static_cast<float>(world().input().axis(kGearAxis));
    if (dpad_down_delaytime > 0) dpad_down_delaytime -= 0.02f;
    // Rearming needs both the end of the lockout and the axis back at exactly 0, so holding the
    // pad down switches the gear only once.
    if (dpad_down_delaytime <= kLockoutTolerance && dpad_down_current == 0) dpad_down_ready = true;
    if (dpad_down_current != -1 || !dpad_down_ready) return;
    // The first press after start() sends false to the wheels, and later presses alternate.
    if (dpad_down_select == 0) {
        set_bool(anim, kWheels, false);
        dpad_down_select = 1;
    } else {
        set_bool(anim, kWheels, true);
        dpad_down_select = 0;
    }
    dpad_down_ready = false;
    dpad_down_delaytime = 1;
}

void ZEVAVO_PLANE_SCRIPT::engine_sound() {
    if (engine::AudioSource* audio = plane_audio.get()) {
        // The source plays one above the stored pitch, so the initial 1 sounds as 2. It is written
        // before the steps below, which are therefore heard a frame later.
        audio->pitch = plane_enginesound_pitch + 1;
        audio->volume = plane_pitch_volume;
    }
    // On the ground the pitch stays where it is. In flight it moves by 0.8 a second, so rising
    // from 1 to the upper limit near 2.1 takes about 1.4 seconds; without acceleration it sinks
    // only to about 1.5.
    if (!is_flying) return;
    const float step = 0.8f * static_cast<float>(world().time().delta_time());
    if (is_accelerating && plane_enginesound_pitch < 2.1f) plane_enginesound_pitch += step;
    if (!is_accelerating && plane_enginesound_pitch > 1.5f) plane_enginesound_pitch -= step;
}

// The rig stands on the aircraft with its heading and bank; the right stick turns it about them.
void ZEVAVO_PLANE_SCRIPT::plane_camera_class() {
    const engine::Input& input = world().input();
    camera_multiplier = 179;
    // A full stick turns the view 179 degrees, just short of half a circle. At half deflection
    // with a heading of 30, the rig's heading becomes 89.5 + 30 = 119.5.
    right_stick_horizontal = static_cast<float>(input.axis(kCameraTurn)) * camera_multiplier;
    right_stick_vertical = camera_multiplier * static_cast<float>(input.axis(kCameraTilt));
    const engine::Vec3 angles = transform().euler_angles();
    plane_rot_X = static_cast<float>(angles.x);
    plane_rot_Y = static_cast<float>(angles.y);
    plane_rot_Z = static_cast<float>(angles.z);
    temp = transform().local_position();
    engine::GameObject* rig = plane_camera_parent.get();
    // The angle and position fields are already updated by now, so they stay current even without
    // a rig.
    if (!rig) return;
    rig->transform().set_position(temp);
    right_stick_horizontal += plane_rot_Y;
    right_stick_vertical += plane_rot_Z;
    rig->transform().set_euler_angles({plane_rot_X, right_stick_horizontal, right_stick_vertical});
}
