/*
 * Carries player actions out on the world and turns them into one-line text and back. perform
 * switches on the action's kind: element kinds look up a component under the interface canvas,
 * input kinds write to the world's input, and pointer events go to the router the caller passes
 * in. action_text and parse_action both read the kKinds table, so a word changed there changes in
 * writing and reading together. Pointer lines have their own pair of functions, which share
 * kPhases in the same way. Nothing is remembered between calls.
 */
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

// One row per word. The two flags fix the shape of the line, always path before value, and so the
// exact word count parse_action accepts.
struct KindName {
    Kind kind;
    std::string_view name;
    bool has_path;
    bool has_value;
};
// Pointer actions have words of their own (pointer_text, parse_pointer).
constexpr std::array<KindName, 9> kKinds = {{{Kind::Tap, "tap", true, false},
                                             {Kind::Pedal, "pedal", true, true},
                                             {Kind::Steer, "steer", true, true},
                                             {Kind::Slide, "slide", true, true},
                                             {Kind::FocusLost, "focus-lost", false, false},
                                             {Kind::Scene, "scene", false, true},
                                             {Kind::Key, "key", true, true},
                                             {Kind::Button, "button", true, true},
                                             {Kind::Axis, "axis", true, true}}};

using Phase = engine::PointerInput::Phase;
struct PhaseName {
    Phase phase;
    std::string_view name;
};
constexpr std::array<PhaseName, 4> kPhases = {
    {{Phase::Down, "down"}, {Phase::Move, "move"}, {Phase::Up, "up"}, {Phase::ReleaseAll, "release"}}};

// Pointer has no row and would come back as "tap", so action_text branches off before calling
// this.
const KindName& kind_name(Kind kind) {
    for (const KindName& k : kKinds) {
        if (k.kind == kind) return k;
    }
    return kKinds[0];
}

// The shortest text that reads back as the same double, so a replay steers exactly as recorded.
std::string exact(double v) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the buffer cannot run out and result.ec is not consulted.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), result.ptr);
}

// Word order must match parse_pointer. Down with id 0 at (10, 20) on an 800 by 600 screen gives
// "pointer down 0 10 20 800 600".
std::string pointer_text(const engine::PointerInput& p) {
    std::string text = "pointer";
    for (const PhaseName& n : kPhases) {
        if (n.phase == p.phase) text += " " + std::string(n.name);
    }
    // A release carries no id or position; parse_pointer accepts exactly these two words.
    if (p.phase == Phase::ReleaseAll) return text;
    text += " " + std::to_string(p.pointer);
    for (double v : {p.point.x, p.point.y, p.screen.x, p.screen.y}) text += " " + exact(v);
    return text;
}

// words: "pointer", the phase, then for all but release the pointer's id, x, y, width, height.
engine::Status parse_pointer(const std::vector<std::string>& words, ScreenAction& out) {
    const PhaseName* phase = nullptr;
    for (const PhaseName& n : kPhases) {
        // The size test guards a bare "pointer". Once a phase is found, words[1] is known to exist
        // and the messages below can quote it.
        if (words.size() > 1 && words[1] == n.name) phase = &n;
    }
    if (!phase) return engine::Status::error("\"pointer\" takes down, move, up or release");
    // Seven is the word, the phase, the id and four numbers. The message subtracts the first two,
    // so it asks for 5, or 0 after "release".
    const std::size_t wanted = phase->phase == Phase::ReleaseAll ? 2 : 7;
    if (words.size() != wanted) {
        return engine::Status::error("\"pointer " + words[1] + "\" takes " + std::to_string(wanted - 2) + " words");
    }
    // Filled locally and copied at the end, so a bad number leaves out untouched.
    ScreenAction a;
    a.kind = Kind::Pointer;
    a.pointer.phase = phase->phase;
    if (wanted == 7) {
        const std::optional<long long> id = parse_integer(words[2]);
        if (!id) return engine::Status::error("\"pointer\": expected a pointer number, got \"" + words[2] + "\"");
        std::array<double, 4> v{};
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::optional<double> n = parse_number(words[3 + i]);
            if (!n) return engine::Status::error("\"pointer\": expected a number, got \"" + words[3 + i] + "\"");
            v[i] = *n;
        }
        a.pointer.pointer = *id;
        a.pointer.point = {v[0], v[1]};
        a.pointer.screen = {v[2], v[3]};
    }
    out = a;
    return engine::Status::ok();
}

// Null covers a missing element, one hidden by itself or a parent, and one without a T; perform
// turns all three into false.
template <typename T>
T* shown_on(engine::World& world, const std::string& path) {
    engine::GameObject* o = screen_object(world, path);
    return o && o->active_in_hierarchy() ? o->get_component<T>() : nullptr;
}

}  // namespace

bool perform(engine::World& world, const ScreenAction& action, engine::PointerRouter* pointers) {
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
            // NaN is the let-go mark and compares unequal even to itself, so only isnan can detect
            // it.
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
            // Input is released whatever the pause then answers, so a false result here does not
            // mean that nothing happened.
            world.input().release_all();
            return pause_for_background(world);
        case Kind::Scene: return static_cast<bool>(world.load_scene(static_cast<int>(action.value)));
        case Kind::Pointer: return pointers && pointers->route(world, action.pointer);
        // Any value other than 0 counts as held, 0.5 included. These three kinds report true
        // without checking the name.
        case Kind::Key: world.input().set_key(action.path, action.value != 0); return true;
        case Kind::Button: world.input().set_button(action.path, action.value != 0); return true;
        case Kind::Axis: world.input().set_axis(action.path, action.value); return true;
    }
    return false;
}

// The listener hears the action even if perform then returns false. No router is passed on, so a
// Pointer action is heard but not carried out here.
bool act(engine::World& world, const ScreenAction& action, const ActionListener& listener) {
    if (listener) listener(action);
    return perform(world, action);
}

std::string action_text(const ScreenAction& action) {
    if (action.kind == Kind::Pointer) return pointer_text(action.pointer);
    const KindName& k = kind_name(action.kind);
    std::string text(k.name);
    if (k.has_path) text += " " + script_word(action.path);
    if (!k.has_value) return text;
    // Must come before exact, which would write the NaN as a number; parse_action turns "release"
    // back into NaN.
    if (action.kind == Kind::Steer && std::isnan(action.value)) return text + " release";
    return text + " " + exact(action.value);
}

// Dispatches on the first word; out is written only on success, here and in parse_pointer.
engine::Status parse_action(const std::string& text, ScreenAction& out) {
    std::vector<std::string> words;
    engine::Status s = split_script_line(text, words);
    if (!s) return s;
    if (words.empty()) return engine::Status::error("no action");
    if (words[0] == "pointer") return parse_pointer(words, out);
    for (const KindName& k : kKinds) {
        if (words[0] != k.name) continue;
        // "steer" has both flags, so 3 words are wanted and the message says 2; "focus-lost" wants
        // just itself.
        const std::size_t wanted = 1 + (k.has_path ? 1 : 0) + (k.has_value ? 1 : 0);
        if (words.size() != wanted) return engine::Status::error("\"" + words[0] + "\" takes " + std::to_string(wanted - 1) + " words");
        ScreenAction a;
        a.kind = k.kind;
        if (k.has_path) a.path = words[1];
        if (k.has_value) {
            // The count already matched, so the last word is the value: words[1] for "scene",
            // words[2] for "steer".
            const std::string& v = words.back();
            const std::optional<double> n = parse_number(v);
            // Tested before !n, since "release" is a word and not a number.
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
    // The slash keeps a sibling such as "Canvas2/Btn" from matching "Canvas". The canvas itself
    // lacks it and gives an empty path.
    const std::string root = canvas->path() + "/";
    const std::string path = element.path();
    return path.starts_with(root) ? path.substr(root.size()) : "";
}

}  // namespace app
