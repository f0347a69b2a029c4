// DrivingCamera: the main camera's driving views of a vehicle. Follow sits behind and above the
// target, Hood and Wheel ride on the target's HoodCameraMount / WheelCameraMount (the camera
// object becomes the mount's child), Top looks down from high above. It moves its own object in
// the late step, easing on game time; disabled, it leaves the object where the game puts it.
// Leans on engine/core (transforms, hierarchy, tags) and the camera mount markers.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

enum class DrivingCameraMode { Follow, Hood, Wheel, Top };

class DrivingCamera : public Component {
    CONVOY_COMPONENT(DrivingCamera)

public:
    static constexpr int kModeCount = 4;

    // The vehicle root; when empty the active object tagged "PlayerCar" is taken.
    Ref<GameObject> target;
    // Follow view: metres above and behind the target.
    float height = 6;
    float distance = 19;
    // Where the outside views aim: metres ahead of the target along its heading and above it, so
    // the road the truck drives into fills the upper screen rather than the truck its middle.
    float lookAhead = 16;
    float lookHeight = 2.5f;
    // Top view: metres above the target.
    float topHeight = 35;
    DrivingCameraMode cameraMode = DrivingCameraMode::Follow;
    // How fast the Follow and Top views close on their spot, per second of game time; 0 snaps.
    float smoothing = 5;

    // The next view, wrapping after the last.
    void ChangeCamera();
    void set_target(GameObject* t) { target.reset(t); }
    void set_height(float h) { height = h; }
    void set_distance(float d) { distance = d; }
    DrivingCameraMode mode() const { return cameraMode; }
    // The point the outside views aim at, for a target drawn at focus heading along heading.
    Vec3 aim_point(const Vec3& focus, const Vec3& heading) const;

    void start() override;
    void late_update() override;
    void on_disable() override;

private:
    void take_player_car();
    void apply_view(double dt);
    void drawn_pose(const GameObject& car, Vec3& position, Quat& rotation) const;
    void follow(const GameObject& car, double dt);
    void look_down(const GameObject& car, double dt);
    bool ride_mount(const GameObject& car);
    void leave_vehicle(const GameObject& car);
    void ease_to(const Vec3& spot, const Vec3& look, double dt);
    GameObject* mount_of(const GameObject& car) const;

    // Last usable level heading of the target, for when it points straight up or down.
    Vec3 m_heading = Vec3::forward();
};

}  // namespace engine

CONVOY_ENUM(engine::DrivingCameraMode, "Follow", "Hood", "Wheel", "Top");
