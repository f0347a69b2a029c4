// ScreenAction: one thing a player does to the on-screen controls (a tap, a pedal pressed to some
// depth or let go, the wheel turned or let go, a slider dragged), or to the game around them (the
// window losing focus, a scene change), as data: the monkey player and the autopilot make them and
// a recording keeps them. Paths are under the interface canvas. Leans on screen_buttons and
// engine/ui, engine/vehicle.
#pragma once

#include <functional>
#include <string>

#include "engine/core/status.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

struct ScreenAction {
    enum class Kind { Tap, Pedal, Steer, Slide, FocusLost, Scene };
    Kind kind = Kind::Tap;
    std::string path;   // Tap, Pedal, Steer, Slide: the element under the canvas
    double value = 0;   // Pedal: how far down, 1 held, 0 let go; Steer: degrees, NaN let go; Slide: the value;
                        // Scene: its index

    bool operator==(const ScreenAction&) const = default;
};

// Carries the action out as the player would; false when its element is missing, hidden or locked.
bool perform(engine::World& world, const ScreenAction& action);

// Hears each action a program player takes, before it is carried out (a recording keeps them).
using ActionListener = std::function<void(const ScreenAction&)>;
// Tells the listener (when there is one), then performs the action.
bool act(engine::World& world, const ScreenAction& action, const ActionListener& listener);

// "tap PATH", "pedal PATH 1", "steer PATH -30", "steer PATH release", "slide PATH 0.5",
// "focus-lost", "scene 1": words as a recording keeps them (paths quoted when they hold spaces).
std::string action_text(const ScreenAction& action);
engine::Status parse_action(const std::string& text, ScreenAction& out);

// element's path under the interface canvas; empty when it is not under it.
std::string canvas_path(const engine::World& world, const engine::GameObject& element);

}  // namespace app
