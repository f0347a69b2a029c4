// ScreenAction: one thing a player does to the on-screen controls (a tap, a pedal pressed to some
// depth or let go, the wheel turned or let go, a slider dragged), or to the game around them (the
// window losing focus, a scene change), as data: the monkey player and the autopilot make them and
// a recording keeps them. A window's own events are kept as they reached the game: a finger or the
// mouse on the interface (routed again through a PointerRouter) and the keys, buttons and axes they
// set. Paths are under the interface canvas. Leans on screen_buttons and engine/ui, engine/vehicle.
#pragma once

#include <functional>
#include <string>

#include "engine/core/status.h"
#include "engine/ui/pointer_router.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

struct ScreenAction {
    enum class Kind { Tap, Pedal, Steer, Slide, FocusLost, Scene, Pointer, Key, Button, Axis };
    Kind kind = Kind::Tap;
    std::string path;   // Tap, Pedal, Steer, Slide: the element under the canvas; Key, Button, Axis: the name
    double value = 0;   // Pedal: how far down, 1 held, 0 let go; Steer: degrees, NaN let go; Slide: the value;
                        // Scene: its index; Key, Button: 1 held, 0 released; Axis: its value
    engine::PointerInput pointer;  // Pointer

    ScreenAction() = default;
    ScreenAction(Kind kind_, std::string path_ = "", double value_ = 0) : kind(kind_), path(std::move(path_)), value(value_) {}
    explicit ScreenAction(const engine::PointerInput& pointer_) : kind(Kind::Pointer), pointer(pointer_) {}

    bool operator==(const ScreenAction&) const = default;
};

// Carries the action out as the player would; false when its element is missing, hidden or locked.
// Pointer actions go through pointers (false without it).
bool perform(engine::World& world, const ScreenAction& action, engine::PointerRouter* pointers = nullptr);

// Hears each action a program player takes, before it is carried out (a recording keeps them).
using ActionListener = std::function<void(const ScreenAction&)>;
// Tells the listener (when there is one), then performs the action.
bool act(engine::World& world, const ScreenAction& action, const ActionListener& listener);

// "tap PATH", "pedal PATH 1", "steer PATH -30", "steer PATH release", "slide PATH 0.5",
// "focus-lost", "scene 1", "pointer down ID X Y WIDTH HEIGHT" (also move and up), "pointer release",
// "key NAME 1", "button NAME 0", "axis NAME -0.5": words as a recording keeps them (paths and names
// quoted when they hold spaces).
std::string action_text(const ScreenAction& action);
engine::Status parse_action(const std::string& text, ScreenAction& out);

// element's path under the interface canvas; empty when it is not under it.
std::string canvas_path(const engine::World& world, const engine::GameObject& element);

}  // namespace app
