/*
 * Translates SDL controller, sensor, mouse and touch events into named buttons and axes on Input.
 * Each frame runs begin_events, then handle for each event, then end_events: the first zeroes the
 * motion totals, the second adds to them and the last samples tilt. The totals live in members
 * because one frame can bring several motion events and set_axis is given the running sum. Finger
 * positions persist across frames, so a drag or pinch can span many of them.
 */
#include "engine/platform/sdl/sdl_devices.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/input.h"

namespace engine {
namespace {

// One unit of "Mouse X" per ten pixels of a 720-pixel-high window.
constexpr double kUnitsPerPixel = 0.1 * 720.0;  // times 1 / window height
// Sideways gravity that gives full tilt: about 30 degrees of lean.
constexpr double kFullTilt = SDL_STANDARD_GRAVITY * 0.5;

// A button outside this table gives nullptr, which handle takes as nothing to set.
const char* pad_button_name(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "Pad A";
        case SDL_CONTROLLER_BUTTON_B: return "Pad B";
        case SDL_CONTROLLER_BUTTON_X: return "Pad X";
        case SDL_CONTROLLER_BUTTON_Y: return "Pad Y";
        case SDL_CONTROLLER_BUTTON_START: return "Pad Start";
        case SDL_CONTROLLER_BUTTON_BACK: return "Pad Back";
        case SDL_CONTROLLER_BUTTON_GUIDE: return "Pad Guide";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Pad LeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Pad RightShoulder";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Pad LeftStick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "Pad RightStick";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Pad DpadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Pad DpadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Pad DpadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Pad DpadRight";
        default: return nullptr;
    }
}

// The negative end of the raw range reaches one step further: -32768 / 32767 is about -1.00003, so
// the clamp brings it back to -1.
double stick(Sint16 v) { return std::clamp(v / 32767.0, -1.0, 1.0); }

}  // namespace

SdlDevices::SdlDevices() {
    // Game pads and sensors are extras: a machine without them plays on.
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
    // After a failed start no sensor is opened and the destructor skips the quit; mouse, wheel and
    // touch still work because handle does not depend on m_started.
    if (!m_started) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* s = SDL_SensorOpen(i)) m_accelerometers.push_back(s);
    }
    // Pads already plugged in arrive as device-added events too.
}

// Pads and sensors are closed before their subsystems quit, since the handles are not valid
// afterwards. The quit balances the constructor's successful init, so it is skipped if that
// failed.
SdlDevices::~SdlDevices() {
    for (auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
    for (SDL_Sensor* s : m_accelerometers) SDL_SensorClose(s);
    if (m_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void SdlDevices::add_pad(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad) return;
    // The device index only serves to open the pad and can shift as others come and go. The
    // instance id stays with the pad while it is connected, and the removal event carries it, so
    // it is the map's key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (m_pads.count(id)) {
        // Opening a pad that is already open adds a reference in SDL; this close drops the extra
        // one and leaves the stored handle open.
        SDL_GameControllerClose(pad);
        return;
    }
    m_pads[id] = pad;
}

void SdlDevices::remove_pad(SDL_JoystickID id) {
    auto it = m_pads.find(id);
    if (it == m_pads.end()) return;
    SDL_GameControllerClose(it->second);
    m_pads.erase(it);
}

void SdlDevices::begin_events(Input& input) {
    m_mouse_x = m_mouse_y = m_scroll = 0;
    // Zeros are written at once, so a frame without motion reads 0 instead of repeating the last
    // delta.
    input.set_axis("Mouse X", 0);
    input.set_axis("Mouse Y", 0);
    input.set_axis("Mouse ScrollWheel", 0);
}

void SdlDevices::drag(Input& input, double dx, double dy, int window_height) {
    // At a height of 720 the scale is 72 / 720 = 0.1, so 10 pixels add 1.0; at 1440 it takes 20
    // pixels. The max avoids dividing by zero when the window has no height.
    const double scale = kUnitsPerPixel / std::max(1, window_height);
    // Up is positive, as a camera's pitch reads it.
    m_mouse_x += dx * scale;
    m_mouse_y -= dy * scale;
    input.set_axis("Mouse X", m_mouse_x);
    input.set_axis("Mouse Y", m_mouse_y);
}

void SdlDevices::pinch(Input& input, int window_width, int window_height) {
    if (m_fingers.size() != 2) return;
    // Taking the second entry relies on the size check above. Which finger comes first does not
    // matter, as the distance is the same either way.
    const Finger a = m_fingers.begin()->second, b = std::next(m_fingers.begin())->second;
    // Finger positions are 0..1 of the window; the spread is measured in window heights, so a
    // pinch across the whole height is one unit of scroll.
    const double spread = std::hypot((a.x - b.x) * window_width, (a.y - b.y) * window_height) / std::max(1, window_height);
    // Zero means there is no earlier spread to compare with, so the first motion only records one
    // and the scroll does not jump. Afterwards a spread going from 0.30 to 0.35 adds 0.05, and
    // closing the fingers subtracts.
    if (m_pinch > 0) {
        m_scroll += spread - m_pinch;
        input.set_axis("Mouse ScrollWheel", m_scroll);
    }
    m_pinch = spread;
}

bool SdlDevices::handle(const SDL_Event& e, Input& input, int window_width, int window_height) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            add_pad(e.cdevice.which);
            return true;
        // Here which is an instance id, whereas in the added event it is a device index.
        case SDL_CONTROLLERDEVICEREMOVED:
            remove_pad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = pad_button_name(e.cbutton.button)) input.set_button(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: input.set_axis("Pad LeftX", stick(e.caxis.value)); break;
                case SDL_CONTROLLER_AXIS_LEFTY: input.set_axis("Pad LeftY", stick(e.caxis.value)); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: input.set_axis("Pad RightX", stick(e.caxis.value)); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: input.set_axis("Pad RightY", stick(e.caxis.value)); break;
                // Triggers rest at 0 and have no negative side, so anything below is cut off.
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: input.set_axis("Pad LeftTrigger", std::max(0.0, stick(e.caxis.value))); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: input.set_axis("Pad RightTrigger", std::max(0.0, stick(e.caxis.value))); break;
                default: break;
            }
            return true;
        case SDL_MOUSEMOTION:
            // Mouse events SDL makes from touches are skipped, because the finger cases already
            // drag and would count the same motion twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            // Only a drag turns the camera: a mouse moving over the menu leaves it be.
            if (e.motion.state & SDL_BUTTON_LMASK) drag(input, e.motion.xrel, e.motion.yrel, window_height);
            return false;  // the pointer position is the platform's too
        case SDL_MOUSEWHEEL:
            m_scroll += e.wheel.preciseY * 0.1;
            input.set_axis("Mouse ScrollWheel", m_scroll);
            return true;
        case SDL_FINGERDOWN:
            m_fingers[e.tfinger.fingerId] = {e.tfinger.x, e.tfinger.y};
            // A change in the number of fingers makes the old spread meaningless, so the next
            // pinch starts afresh.
            m_pinch = 0;
            // Finger events are reported as unhandled so the platform also moves and presses its
            // pointer from them.
            return false;
        case SDL_FINGERUP:
            m_fingers.erase(e.tfinger.fingerId);
            m_pinch = 0;
            return false;
        case SDL_FINGERMOTION: {
            auto it = m_fingers.find(e.tfinger.fingerId);
            if (it == m_fingers.end()) return false;  // a finger the interface holds
            it->second = {e.tfinger.x, e.tfinger.y};
            if (m_fingers.size() == 1) {
                // Finger deltas are fractions of the window, so they become pixels first: 0.1
                // across a 1280-wide window is 128 pixels. With three or more fingers, pinch
                // returns without doing anything.
                drag(input, e.tfinger.dx * window_width, e.tfinger.dy * window_height, window_height);
            } else {
                pinch(input, window_width, window_height);
            }
            return false;
        }
        default:
            return false;
    }
}

void SdlDevices::end_events(Input& input) {
    for (SDL_Sensor* s : m_accelerometers) {
        float values[3] = {0, 0, 0};
        // A sensor that cannot be read is passed over and the first readable one decides the tilt.
        // If none can be read, the axis is not written this frame.
        if (SDL_SensorGetData(s, values, 3) != 0) continue;
        // Held in landscape, leaning the device like a wheel moves gravity across the screen.
        input.set_axis("Tilt", std::clamp(-values[1] / kFullTilt, -1.0, 1.0));
        return;
    }
}

}  // namespace engine
