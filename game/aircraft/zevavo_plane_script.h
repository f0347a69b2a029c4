// ZEVAVO_PLANE_SCRIPT: the stand-alone aircraft flown from a game pad (or the keys the input
// settings give the same names). Every frame it turns and moves the aircraft by the sticks, the
// bumpers and the throttle buttons, drives the weapons door, cannons, gear, afterburner and control
// surfaces through the animators, sets the engine sound, and then puts the camera rig on the
// aircraft. Any collision puts it back at the start. It moves its object itself, per frame: the
// Rigidbody beside it only reports the collisions. Leans on engine::Input's named buttons and axes,
// Animator parameters, the AudioSource and the Rigidbody.
#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vec3.h"

namespace engine {
class GameObject;
}

class ZEVAVO_PLANE_SCRIPT : public engine::Component {
    CONVOY_COMPONENT(ZEVAVO_PLANE_SCRIPT)

public:
    static constexpr engine::Vec3 kStartPosition{203, 55, 180};

    engine::Ref<engine::GameObject> zevavocannon1, zevavocannon2;
    engine::Ref<engine::GameObject> plane_camera_parent;
    engine::Ref<engine::Animator> zevavocannonanim1, zevavocannonanim2;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> plane_audio;

    bool dpad_down_ready = true;
    bool xbutton_ready = true;
    bool is_flying = false;
    bool is_accelerating = false;
    int xbutton_current = 0;
    int dpad_down_select = 0;
    float forward_speed = 0;
    float stall_speed = -0.15f;
    float forward_constant = 0;
    float dpad_down_current = 0;
    float dpad_down_delaytime = 0;
    float plane_enginesound_pitch = 1;
    float plane_pitch_volume = 0.2f;
    float gyroX = 0, gyroY = 0;
    float roll_speed = 0, pitch_speed = 0, yaw_speed = 0;
    float gyrotiming = 0;
    float exaustfloat = 0;
    float delaytime_forcannonweapondoor = 0;
    float verticalaxis_pos = 0, horizontalaxis_pos = 0;
    float max_speed = -0.5f;
    engine::Vec3 temp;
    float plane_rot_X = 0, plane_rot_Y = 0, plane_rot_Z = 0;
    float right_stick_horizontal = 0, right_stick_vertical = 0;
    float camera_multiplier = 179;

    void start() override;
    void update() override;
    void on_collision_enter(const engine::Collision& collision) override;

    void xboxOneControllerUpdate();
    void plane_camera_class();
    void reset_plane();

private:
    void read_stick();
    void send_to_animator();
    void weapons();
    void set_weapons(bool open);
    void yaw();
    void afterburner();
    void speed();
    void throttle();
    void landing_gear();
    void engine_sound();
};
