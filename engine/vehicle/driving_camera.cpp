#include "engine/vehicle/driving_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/visual_poses.h"
#include "engine/core/world.h"
#include "engine/vehicle/hood_camera_mount.h"
#include "engine/vehicle/wheel_camera_mount.h"

namespace engine {
namespace {

constexpr const char* kPlayerTag = "PlayerCar";
// The Top view leans back a little so the truck's heading reads on screen.
constexpr double kTopSetBack = 0.2;
constexpr double kTopLead = 0.5;

bool is_mount(const GameObject& o) {
    return o.get_component<HoodCameraMount>() || o.get_component<WheelCameraMount>();
}

}  // namespace

void DrivingCamera::reflect(TypeBuilder<DrivingCamera>& t) {
    t.field("target", &DrivingCamera::target);
    t.field("height", &DrivingCamera::height);
    t.field("distance", &DrivingCamera::distance);
    t.field("lookAhead", &DrivingCamera::lookAhead);
    t.field("lookHeight", &DrivingCamera::lookHeight);
    t.field("topHeight", &DrivingCamera::topHeight);
    t.field("cameraMode", &DrivingCamera::cameraMode);
    t.field("smoothing", &DrivingCamera::smoothing);
    t.op("ChangeCamera", &DrivingCamera::ChangeCamera);
    t.op("SetTarget", &DrivingCamera::set_target);
    t.op("SetHeight", &DrivingCamera::set_height);
    t.op("SetDistance", &DrivingCamera::set_distance);
}

void DrivingCamera::ChangeCamera() {
    const int next = (static_cast<int>(cameraMode) + 1) % kModeCount;
    cameraMode = static_cast<DrivingCameraMode>(next);
    // Parent at once, so a hazard asking "is the hood view on?" this frame gets the truth.
    if (is_active_and_enabled()) apply_view(0);
}

void DrivingCamera::start() { take_player_car(); }

void DrivingCamera::take_player_car() {
    if (target) return;
    target.reset(world().find_with_tag(kPlayerTag));
}

void DrivingCamera::late_update() {
    take_player_car();
    apply_view(world().time().delta_time());
}

// The hood and wheel views are this component's own parenting; a camera left on a mount would
// go down with the truck.
void DrivingCamera::on_disable() {
    GameObject* parent = game_object().parent();
    if (parent && is_mount(*parent)) game_object().set_parent(nullptr, true);
}

void DrivingCamera::apply_view(double dt) {
    const GameObject* car = target.get();
    if (!car) return;
    switch (cameraMode) {
        case DrivingCameraMode::Hood:
        case DrivingCameraMode::Wheel:
            if (ride_mount(*car)) return;
            follow(*car, dt);
            return;
        case DrivingCameraMode::Top:
            look_down(*car, dt);
            return;
        case DrivingCameraMode::Follow:
            break;
    }
    follow(*car, dt);
}

GameObject* DrivingCamera::mount_of(const GameObject& car) const {
    Component* mount = nullptr;
    if (cameraMode == DrivingCameraMode::Hood) mount = car.get_component_in_children<HoodCameraMount>();
    if (cameraMode == DrivingCameraMode::Wheel) mount = car.get_component_in_children<WheelCameraMount>();
    return mount ? &mount->game_object() : nullptr;
}

bool DrivingCamera::ride_mount(const GameObject& car) {
    GameObject* mount = mount_of(car);
    if (!mount) return false;
    GameObject& self = game_object();
    if (self.parent() != mount) self.set_parent(mount, false);
    self.transform().set_local_position(Vec3::zero());
    self.transform().set_local_rotation(Quat::identity());
    return true;
}

// Outside views move the camera on its own: off a mount, and off any part of the vehicle the
// game hung it on while this component was off.
void DrivingCamera::leave_vehicle(const GameObject& car) {
    GameObject& self = game_object();
    GameObject* parent = self.parent();
    if (!parent) return;
    if (parent == &car || parent->is_descendant_of(car) || is_mount(*parent)) self.set_parent(nullptr, true);
}

// The truck where it is drawn this frame, between its last two physics steps, so the view follows
// it smoothly rather than in step-sized jumps.
void DrivingCamera::drawn_pose(const GameObject& car, Vec3& position, Quat& rotation) const {
    const VisualPoses* poses = world().visual_poses();
    if (poses && poses->pose(car, position, rotation)) return;
    position = car.transform().position();
    rotation = car.transform().rotation();
}

void DrivingCamera::follow(const GameObject& car, double dt) {
    leave_vehicle(car);
    Vec3 focus;
    Quat rotation;
    drawn_pose(car, focus, rotation);
    const Vec3 forward = rotation * Vec3::forward();
    const Vec3 level{forward.x, 0, forward.z};
    if (level.length() > 1e-3) m_heading = level.normalized();
    ease_to(focus - m_heading * distance + Vec3::up() * height, aim_point(focus, m_heading), dt);
}

Vec3 DrivingCamera::aim_point(const Vec3& focus, const Vec3& heading) const {
    return focus + heading * lookAhead + Vec3::up() * lookHeight;
}

void DrivingCamera::look_down(const GameObject& car, double dt) {
    leave_vehicle(car);
    Vec3 focus;
    Quat rotation;
    drawn_pose(car, focus, rotation);
    // From high above half the lead is enough to show the way ahead.
    const Vec3 aim = focus + m_heading * (lookAhead * kTopLead);
    ease_to(focus - m_heading * (topHeight * kTopSetBack) + Vec3::up() * topHeight, aim, dt);
}

void DrivingCamera::ease_to(const Vec3& spot, const Vec3& look, double dt) {
    Transform& t = transform();
    // Exponential easing: frame-rate independent and never overshoots, even at a tiny time scale.
    const double share = smoothing > 0 ? 1.0 - std::exp(-smoothing * std::max(0.0, dt)) : 1.0;
    t.set_position(Vec3::lerp(t.position(), spot, share));
    if (Vec3::distance(t.position(), look) > 1e-6) t.look_at(look);
}

}  // namespace engine
