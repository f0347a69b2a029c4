// SdlDevices: the window's other input devices as engine::Input names. Game pads through SDL's
// game controller database (opened as they are plugged in): buttons "Pad A", "Pad B", "Pad X",
// "Pad Y", "Pad Start", "Pad Back", "Pad Guide", "Pad LeftShoulder", "Pad RightShoulder",
// "Pad LeftStick", "Pad RightStick", "Pad DpadUp", "Pad DpadDown", "Pad DpadLeft", "Pad DpadRight";
// axes "Pad LeftX", "Pad LeftY", "Pad RightX", "Pad RightY" (-1..1, down and right positive),
// "Pad LeftTrigger" and "Pad RightTrigger" (0..1). An accelerometer, where the device has one, sets the "Tilt" axis
// (-1..1, full at about 30 degrees). Per-frame deltas for cameras: "Mouse X" and "Mouse Y" from
// mouse motion or a one-finger drag, "Mouse ScrollWheel" from the wheel or a two-finger pinch,
// all in tenths of a 720-pixel-high window so they feel the same at any window size; fingers
// the interface took never reach here. Leans on SDL2's game controller, sensor and touch events.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

namespace engine {

class Input;

class SdlDevices {
public:
    SdlDevices();
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;
    ~SdlDevices();

    // Before a frame's events: the deltas start again from zero.
    void begin_events(Input& input);
    // True when the event was one of these devices'.
    bool handle(const SDL_Event& event, Input& input, int window_width, int window_height);
    // After the frame's events: the accelerometer's reading.
    void end_events(Input& input);

private:
    void add_pad(int device_index);
    void remove_pad(SDL_JoystickID id);
    void drag(Input& input, double dx, double dy, int window_height);
    void pinch(Input& input, int window_width, int window_height);

    struct Finger {
        float x = 0, y = 0;
    };

    bool m_started = false;
    std::map<SDL_JoystickID, SDL_GameController*> m_pads;
    std::vector<SDL_Sensor*> m_accelerometers;
    std::map<SDL_FingerID, Finger> m_fingers;
    double m_pinch = 0;
    double m_mouse_x = 0, m_mouse_y = 0, m_scroll = 0;
};

}  // namespace engine
