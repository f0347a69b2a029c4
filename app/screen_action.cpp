#include "app/screen_action.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "app/background_pause.h"
#include "app/number_text.h"
#include "app/screen_buttons.h"
#include "app/script_words.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/steering_wheel.h"

namespace app {
namespace {

using Kind = ScreenAction::Kind;

struct KindName {
    Kind kind;
    std::string_view name;
    bool has_path;
    bool has_value;
};
constexpr std::array<KindName, 6> kKinds = {{{Kind::Tap, "tap", true, false},
                                             {Kind::Pedal, "pedal", true, true},
                                             {Kind::Steer, "steer", true, true},
                                             {Kind::Slide, "slide", true, true},
                                             {Kind::FocusLost, "focus-lost", false, false},
                                             {Kind::Scene, "scene", false, true}}};

const KindName& kind_name(Kind kind) {
    for (const KindName& k : kKinds) {
        if (k.kind == kind) return k;
    }
    return kKinds[0];
}

// The shortest text that reads back as the same double, so a replay steers exactly as recorded.
std::string exact(double v) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), result.ptr);
}

template <typename T>
T* shown_on(engine::World& world, const std::string& path) {
    engine::GameObject* o = screen_object(world, path);
    return o && o->active_in_hierarchy() ? o->get_component<T>() : nullptr;
}

}  // namespace

bool perform(engine::World& world, const ScreenAction& action) {
    switch (action.kind) {
        case Kind::Tap: return tap_screen_button(world, action.path);
        case Kind::Pedal: {
            auto* pedal = shown_on<engine::PedalInput>(world, action.path);
            if (pedal) pedal->set_target(action.value);
            return pedal != nullptr;
        }
        case Kind::Steer: {
            auto* wheel = shown_on<engine::SteeringWheel>(world, action.path);
            if (!wheel) return false;
            if (std::isnan(action.value)) {
                wheel->release();
            } else {
                wheel->set_angle(action.value);
            }
            return true;
        }
        case Kind::Slide: {
            auto* slider = shown_on<engine::Slider>(world, action.path);
            if (!slider || !slider->interactable) return false;
            slider->set_value(action.value);
            return true;
        }
        case Kind::FocusLost:
            world.input().release_all();
            return pause_for_background(world);
        case Kind::Scene: return static_cast<bool>(world.load_scene(static_cast<int>(action.value)));
    }
    return false;
}

bool act(engine::World& world, const ScreenAction& action, const ActionListener& listener) {
    if (listener) listener(action);
    return perform(world, action);
}

std::string action_text(const ScreenAction& action) {
    const KindName& k = kind_name(action.kind);
    std::string text(k.name);
    if (k.has_path) text += " " + script_word(action.path);
    if (!k.has_value) return text;
    if (action.kind == Kind::Steer && std::isnan(action.value)) return text + " release";
    return text + " " + exact(action.value);
}

engine::Status parse_action(const std::string& text, ScreenAction& out) {
    std::vector<std::string> words;
    engine::Status s = split_script_line(text, words);
    if (!s) return s;
    if (words.empty()) return engine::Status::error("no action");
    for (const KindName& k : kKinds) {
        if (words[0] != k.name) continue;
        const std::size_t wanted = 1 + (k.has_path ? 1 : 0) + (k.has_value ? 1 : 0);
        if (words.size() != wanted) return engine::Status::error("\"" + words[0] + "\" takes " + std::to_string(wanted - 1) + " words");
        ScreenAction a;
        a.kind = k.kind;
        if (k.has_path) a.path = words[1];
        if (k.has_value) {
            const std::string& v = words.back();
            const std::optional<double> n = parse_number(v);
            if (k.kind == Kind::Steer && v == "release") {
                a.value = std::nan("");
            } else if (!n) {
                return engine::Status::error("\"" + words[0] + "\": expected a number, got \"" + v + "\"");
            } else {
                a.value = *n;
            }
        }
        out = a;
        return engine::Status::ok();
    }
    return engine::Status::error("unknown action \"" + words[0] + "\"");
}

std::string canvas_path(const engine::World& world, const engine::GameObject& element) {
    const engine::GameObject* canvas = interface_canvas(world);
    if (!canvas) return "";
    const std::string root = canvas->path() + "/";
    const std::string path = element.path();
    return path.starts_with(root) ? path.substr(root.size()) : "";
}

}  // namespace app
