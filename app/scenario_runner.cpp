/*
 * Plays a text script against a world: run splits each line into words, execute finds the command
 * by its first word and checks the argument count, and the handler does the work. A handler
 * reports trouble as a Status, and the first one ends the run with exit code 2 and the script line
 * on the error stream. The frames, seconds, scene and autoplay commands advance the world; they
 * stop early on a quit or a failed load and leave it to run to report the failure. Objects and
 * components are named through m_lookup, and moves, taps and screenshots go through callbacks.
 */
#include "app/scenario_runner.h"

#include <array>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>

#include "app/ad_commands.h"
#include "app/autopilot.h"
#include "app/command_line.h"
#include "app/number_text.h"
#include "app/player_controls.h"
#include "app/script_words.h"
#include "engine/core/field_types.h"
#include "engine/core/game_object.h"
#include "engine/core/quat.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/level_link/scene_names.h"

namespace app {
namespace {

using engine::Status;

// Summed frame lengths land a hair short of a round number of seconds.
constexpr double kTimeTolerance = 1e-9;
// A scene switches two frames after it is asked for; far more means something else keeps loading.
constexpr int kMaxSwitchFrames = 1000;

Status bad_number(std::string_view what, const std::string& text) {
    return Status::error("expected " + std::string(what) + ", got \"" + text + "\"");
}

// A count or a length of time beyond what one line may ask for, named with its command.
Status out_of_range(std::string_view usage, const std::string& allowed, const std::string& text) {
    // For "frames -1" the message reads: expected "frames N" with N a whole number from 0 to the
    // limit, got "-1".
    return bad_number("\"" + std::string(usage) + "\" with " + allowed, text);
}

// Writes out only on success, so a caller's value survives a bad word.
Status read_number(std::string_view what, const std::string& text, double& out) {
    const std::optional<double> n = parse_number(text);
    if (!n) return bad_number(what, text);
    out = *n;
    return Status::ok();
}

Status read_state(const std::string& text, bool& down) {
    if (text != "down" && text != "up") return Status::error("expected down or up, got \"" + text + "\"");
    down = text == "down";
    return Status::ok();
}

// Components awake and enabled whose start waits for the next frame.
bool starts_pending(const engine::World& world) {
    // Once one such component is found the flag stays true for the rest of the visit.
    bool pending = false;
    world.for_each_object([&](engine::GameObject& object) {
        for (const auto& c : object.components()) pending = pending || (c->is_active_and_enabled() && !c->started());
    });
    return pending;
}

// Where a move may put an object: bodies are simulated in single precision, where coordinates far
// beyond the levels lose their metres and overflow to NaN within a frame.
constexpr int kMaxCoordinate = 1'000'000;

// The limit itself is allowed. A NaN fails the comparison and is refused along with infinities.
bool in_world(double v) { return std::abs(v) <= kMaxCoordinate; }

std::string world_range() {
    const std::string limit = std::to_string(kMaxCoordinate);
    return "from -" + limit + " to " + limit;
}

bool finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Refuses a world position (within the world's range) that the object's parents would turn into
// no finite position of its own.
Status placeable(const engine::GameObject& object, const engine::Vec3& position) {
    // An object without a parent has its world position as its own, so that is tested directly.
    // The callers ask before moving, so a refused object stays where it was.
    const engine::Transform* parent = object.transform().parent();
    if (finite(parent ? parent->inverse_transform_point(position) : position)) return Status::ok();
    return Status::error("\"" + object.path() + "\" cannot be put at " + engine::vec3_field_type()->to_text(&position) +
                         ": its parents leave it no finite position");
}

// Second half of a message, with the article fitted to the kind: "takes an int argument" but
// "takes a float argument".
std::string takes(const engine::Operation& op) {
    if (op.arg == engine::ArgKind::None) return "takes no argument";
    const std::string_view kind = engine::arg_kind_name(op.arg);
    return std::string(kind == "int" || kind == "object" ? "takes an " : "takes a ") + std::string(kind) + " argument";
}

// The key must exist, as its type is read without a test; prefs passes only keys the store lists.
// Type and value come out in the order the pref command takes them.
std::string pref_text(const engine::Store& store, const std::string& key) {
    switch (*store.type_of(key)) {
        case engine::Store::Type::Int: return "int " + std::to_string(store.get_int(key));
        case engine::Store::Type::Float: return "float " + engine::format_number(store.get_float(key));
        case engine::Store::Type::String: return "string " + engine::quote_string(store.get_string(key));
    }
    return "?";
}

}  // namespace

// The streams are kept by reference and must outlive the runner. Every frame the runner steps
// itself is frame_seconds long.
ScenarioRunner::ScenarioRunner(engine::World& world, double frame_seconds, std::ostream& out, std::ostream& err)
    : m_world(world), m_frame_seconds(frame_seconds), m_out(out), m_err(err), m_lookup(world) {}

// A yaw replaces the whole rotation, so pitch and roll become 0; without one the rotation is left
// alone.
void ScenarioRunner::place(engine::GameObject& object, const engine::Vec3& position, std::optional<double> yaw_degrees) {
    object.transform().set_position(position);
    if (yaw_degrees) object.transform().set_rotation(engine::Quat::euler(0, *yaw_degrees, 0));
}

std::span<const ScenarioRunner::Command> ScenarioRunner::commands() {
    // The argument limits leave out the command word itself. Handlers index words on the strength
    // of these limits and don't check again, so a changed limit needs a matching handler. The
    // array size must equal the number of rows: a spare slot would compile and hold a null
    // handler.
    static constexpr std::array<Command, 20> kCommands{{
        {"frames", "frames N", 1, 1, &ScenarioRunner::frames},
        {"seconds", "seconds S", 1, 1, &ScenarioRunner::seconds},
        {"click", "click OBJECT", 1, 1, &ScenarioRunner::click},
        {"tap", "tap OBJECT", 1, 1, &ScenarioRunner::tap},
        {"slide", "slide OBJECT VALUE", 2, 2, &ScenarioRunner::slide},
        {"call", "call OBJECT COMPONENT OPERATION [ARG]", 3, 4, &ScenarioRunner::call},
        {"set", "set OBJECT COMPONENT FIELD VALUE", 4, 4, &ScenarioRunner::set},
        {"print", "print OBJECT [COMPONENT [FIELD]]", 1, 3, &ScenarioRunner::print},
        {"prefs", "prefs", 0, 0, &ScenarioRunner::prefs},
        {"pref", "pref KEY int|float|string VALUE", 3, 3, &ScenarioRunner::pref},
        {"key", "key NAME down|up", 2, 2, &ScenarioRunner::key},
        {"button", "button NAME down|up", 2, 2, &ScenarioRunner::button},
        {"axis", "axis NAME VALUE", 2, 2, &ScenarioRunner::axis},
        {"teleport", "teleport OBJECT X Y Z [YAW]", 4, 5, &ScenarioRunner::teleport},
        {"drive", "drive THROTTLE BRAKE STEER [HANDBRAKE]", 3, 4, &ScenarioRunner::drive},
        {"scene", "scene N", 1, 1, &ScenarioRunner::scene},
        {"time", "time", 0, 0, &ScenarioRunner::time},
        {"autoplay", "autoplay [SECONDS]", 0, 1, &ScenarioRunner::autoplay},
        {"screenshot", "screenshot FILE", 1, 1, &ScenarioRunner::screenshot},
        {"ads", "ads list | close|click|away [ID] | NETWORK fill|fail|silent|inventory | screen W H", 1, 3, &ScenarioRunner::ads},
    }};
    return kCommands;
}

// The number counts every line read, blank ones too, so it matches what an editor shows. After a
// failed read it stands at the line that could not be read, 1 for a stream that fails at once.
int ScenarioRunner::run(std::istream& script, const std::string& name) {
    std::string line;
    Words words;
    int number = 1;
    for (; std::getline(script, line); ++number) {
        Status s = split_script_line(line, words);
        if (s && !words.empty()) s = execute(words);
        // Frames return no Status, so a load that failed during a command is picked up here. An
        // error from the command itself is kept in preference.
        if (s && !m_world.failure().empty()) s = Status::error("scene load failed: " + m_world.failure());
        if (!s) return fail(name, number, s);
        // A quit asked for by the game ends the script early but as a success; it is tested after
        // the error, so a failing line is still reported.
        if (m_world.quit_requested()) break;
    }
    // A read that fails (a folder, a device error) is not the end of the script.
    if (script.bad()) return fail(name, number, Status::error("cannot read the script"));
    m_out.flush();
    return 0;
}

int ScenarioRunner::fail(const std::string& name, int number, const Status& s) {
    // Printed results are pushed out before the error, so on a shared terminal the error comes
    // after the output that led to it.
    m_out.flush();
    m_err << "error: " << name << ":" << number << ": " << s.message() << '\n';
    return 2;
}


Status ScenarioRunner::ads(const Words& words) { return run_ad_command(m_world, words, m_out); }

// Needs at least one word, which run makes sure of. A bare "frames" has 0 arguments where the
// table wants 1, so it fails with: expected "frames N", got 0 arguments.
Status ScenarioRunner::execute(const Words& words) {
    for (const Command& c : commands()) {
        if (c.name != words.front()) continue;
        const std::size_t args = words.size() - 1;
        if (args < c.min_args || args > c.max_args) {
            return Status::error("expected \"" + std::string(c.usage) + "\", got " + std::to_string(args) +
                                 (args == 1 ? " argument" : " arguments"));
        }
        return (this->*c.run)(words);
    }
    return Status::error("unknown command \"" + words.front() + "\"");
}

// ---- time ----

bool ScenarioRunner::stopped() const { return m_world.quit_requested() || !m_world.failure().empty(); }

// The test comes before each frame, so a world that has already quit or failed runs none, and one
// that does so midway cuts the count short without an error here.
void ScenarioRunner::run_frames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count && !stopped(); ++i) m_world.frame(m_frame_seconds);
}

Status ScenarioRunner::frames(const Words& words) {
    const std::optional<long long> n = parse_integer(words[1]);
    // A count of 0 is valid and runs nothing. The sign is tested before the cast, which would turn
    // a negative count into a huge one.
    if (!n || *n < 0 || static_cast<std::uint64_t>(*n) > CommandLine::kMaxFrames) {
        return out_of_range("frames N", "N a whole number from 0 to " + std::to_string(CommandLine::kMaxFrames), words[1]);
    }
    run_frames(static_cast<std::uint64_t>(*n));
    return Status::ok();
}

Status ScenarioRunner::seconds(const Words& words) {
    const std::optional<double> s = parse_number(words[1]);
    if (!s || *s < 0 || *s > CommandLine::kMaxSeconds) {
        return out_of_range("seconds S", "S from 0 to " + engine::format_number(CommandLine::kMaxSeconds), words[1]);
    }
    // Counts on the unscaled clock, so the wait still ends when the game is paused or slowed. The
    // last frame may overshoot: with a clock moving 0.3 s a frame, 1 second takes 4 frames and
    // ends at 1.2.
    const double until = m_world.time().unscaled_time() + *s;
    while (!stopped() && m_world.time().unscaled_time() + kTimeTolerance < until) {
        const double before = m_world.time().unscaled_time();
        m_world.frame(m_frame_seconds);
        // Frames too short to move the clock would never get there.
        if (m_world.time().unscaled_time() == before) return Status::error("frames are too short to count seconds");
    }
    return Status::ok();
}

Status ScenarioRunner::time(const Words&) {
    // Prints scaled game time, which can differ from the unscaled time the seconds command waits
    // on.
    const engine::Time& t = m_world.time();
    m_out << "time game=" << engine::format_number(t.time()) << " scale=" << engine::format_number(t.time_scale())
          << " frame=" << t.frame_count() << '\n';
    return Status::ok();
}

// The autopilot takes over until the level ends or SECONDS of game time pass; the script goes on
// after it whatever the outcome, which the timeline's last line tells.
Status ScenarioRunner::autoplay(const Words& words) {
    double limit = CommandLine::kAutoplaySeconds;
    if (words.size() > 1) {
        const std::optional<double> n = parse_number(words[1]);
        if (!n || *n <= 0 || *n > CommandLine::kMaxSeconds) {
            return out_of_range("autoplay [SECONDS]",
                                "SECONDS above 0 and up to " + engine::format_number(CommandLine::kMaxSeconds), words[1]);
        }
        limit = *n;
    }
    if (m_world.scene().build_index() != CommandLine::kGameplayScene) {
        return Status::error("autoplay plays a level: load the gameplay scene first (scene 1)");
    }
    // The scene's start shows the chosen level; on a script's first line it has not run yet.
    if (!m_world.find_with_tag(scene_names::kLevelObjectTag) && starts_pending(m_world)) run_frames(1);
    // That one frame may have quit the game or failed a load; run deals with both, so the missing
    // level is not blamed for it.
    if (stopped()) return Status::ok();
    // Looked up again because the frame above may have brought the level in. When no start was
    // pending, no frame ran and the answer is the same as before.
    if (!m_world.find_with_tag(scene_names::kLevelObjectTag)) {
        return Status::error(
            std::string("autoplay plays a level: the gameplay scene shows none (no active object is tagged ") +
            scene_names::kLevelObjectTag + ")");
    }
    Autopilot(m_world, m_out).play(m_frame_seconds, limit);
    return Status::ok();
}

Status ScenarioRunner::screenshot(const Words& words) {
    // The callback is set only where there is something to capture. The line below is printed only
    // after it succeeds, so the output names no picture that was not taken.
    if (!m_screenshot) return Status::error("screenshot needs a window");
    Status s = m_screenshot(words[1]);
    if (s) m_out << "screenshot " << words[1] << '\n';
    return s;
}

// ---- scenes ----

Status ScenarioRunner::scene(const Words& words) {
    const std::optional<int> n = parse_int(words[1]);
    if (!n) return bad_number("a scene build index", words[1]);
    const std::filesystem::path file = m_world.scene_file(*n);
    // An empty path is how an unknown build index shows itself; it must be caught before the
    // loader is given the file.
    if (file.empty()) return Status::error("no scene with build index " + words[1]);
    // Built once aside first, so a broken scene file fails here, before any frame has run.
    engine::Scene trial(m_world, file.stem().string(), *n);
    Status s = engine::SceneLoader(m_world).load(file, trial);
    if (!s) return Status::error("cannot load scene " + words[1] + ": " + s.message());
    // The trial was only a check. The switch asks the world for the scene again by its index, and
    // that second load is the one that takes effect.
    return wait_for_switch(*n);
}

Status ScenarioRunner::wait_for_switch(int build_index) {
    // Sharing ownership of the load keeps its state readable here after the world has moved on to
    // another one.
    const std::shared_ptr<const engine::SceneLoad> load = m_world.load_scene_async(build_index);
    for (int i = 0; i < kMaxSwitchFrames && !load->is_done() && !stopped(); ++i) {
        m_world.frame(m_frame_seconds);
        // A load neither done nor failed, yet no longer the pending one, has been pushed aside.
        // Without this test the loop would run to its frame limit and report only that the scene
        // did not switch.
        if (!load->is_done() && !load->failed() && m_world.pending_load() != load) {
            return Status::error("scene " + std::to_string(build_index) + " was replaced by another load before it switched");
        }
    }
    // Tested before is_done, so a failed load is reported by run with its own reason and not as a
    // scene that did not switch.
    if (stopped()) return Status::ok();
    if (!load->is_done()) return Status::error("scene " + std::to_string(build_index) + " did not switch");
    // One frame in the new scene, so its starts have run.
    run_frames(1);
    return Status::ok();
}

// ---- objects, components, fields, operations ----

Status ScenarioRunner::component_of(const std::string& object_name, const std::string& wanted, engine::GameObject*& object,
                                    engine::Component*& component, std::string& component_name) {
    // The object comes first because the component is searched for on it; an unknown object is
    // therefore the error reported even when both names are wrong.
    Status s = m_lookup.object(object_name, object);
    if (!s) return s;
    return m_lookup.component(*object, wanted, component, component_name);
}

Status ScenarioRunner::click(const Words& words) {
    engine::GameObject* object = nullptr;
    Status s = m_lookup.object(words[1], object);
    if (!s) return s;
    auto* button = object->get_component<engine::Button>();
    if (!button) return Status::error("\"" + object->path() + "\" has no Button");
    // A button that refuses the click is not an error: the refusal is printed and the script goes
    // on, so a script can show that a button is disabled.
    if (!button->click()) m_out << "click: " << words[1] << " ignored\n";
    return Status::ok();
}

Status ScenarioRunner::tap(const Words& words) {
    // Unlike click, which calls the Button directly, a tap is handed to a callback and needs no
    // Button on the object.
    if (!m_tap) return Status::error("tap needs a window");
    engine::GameObject* object = nullptr;
    Status s = m_lookup.object(words[1], object);
    if (!s) return s;
    return m_tap(*object);
}

Status ScenarioRunner::slide(const Words& words) {
    engine::GameObject* object = nullptr;
    Status s = m_lookup.object(words[1], object);
    if (!s) return s;
    auto* slider = object->get_component<engine::Slider>();
    if (!slider) return Status::error("\"" + object->path() + "\" has no Slider");
    double value = 0;
    s = read_number("a slider value", words[2], value);
    if (!s) return s;
    // The number is passed on as written; no range is checked here.
    slider->set_value(value);
    return Status::ok();
}

Status ScenarioRunner::call(const Words& words) {
    engine::GameObject* object = nullptr;
    engine::Component* component = nullptr;
    std::string component_name;
    Status s = component_of(words[1], words[2], object, component, component_name);
    if (!s) return s;
    const engine::Operation* op = component->type_info().operation(words[3]);
    if (!op) return Status::error(component->class_name() + " has no operation \"" + words[3] + "\"");
    // Command, object, component and operation make four words, so a fifth is the argument.
    const bool has_arg = words.size() == 5;
    // Catches both mismatches: an argument for an operation that takes none, and none for one that
    // needs it.
    if (has_arg != (op->arg != engine::ArgKind::None)) {
        return Status::error(component->class_name() + "." + op->name + " " + takes(*op));
    }
    engine::OpArg arg;
    if (has_arg) {
        s = argument(*op, *component, words[4], arg);
        if (!s) return s;
    }
    op->call(*component, arg);
    return Status::ok();
}

Status ScenarioRunner::argument(const engine::Operation& op, const engine::Component& component, const std::string& text,
                                engine::OpArg& out) {
    // The kind is set before the text is read, so even a null object reaches the operation marked
    // as an object argument.
    out.kind = op.arg;
    const std::string what = component.class_name() + "." + op.name + " " + takes(op);
    switch (op.arg) {
        case engine::ArgKind::Int: {
            // Flags take 0/1; true and false read as those.
            const std::optional<long long> n = text == "true" ? 1LL : text == "false" ? 0LL : parse_integer(text);
            if (!n) return Status::error(what + ", got \"" + text + "\"");
            out.i = *n;
            return Status::ok();
        }
        case engine::ArgKind::Float: {
            const std::optional<double> n = parse_number(text);
            if (!n) return Status::error(what + ", got \"" + text + "\"");
            out.f = *n;
            return Status::ok();
        }
        case engine::ArgKind::String: out.s = text; return Status::ok();
        case engine::ArgKind::Object:
            // The word null is taken before the lookup and leaves out.object as it came in, so an
            // object with that name cannot be passed this way.
            if (text == "null") return Status::ok();
            return m_lookup.object(text, out.object);
        case engine::ArgKind::None: return Status::ok();
    }
    return Status::ok();
}

Status ScenarioRunner::set(const Words& words) {
    engine::GameObject* object = nullptr;
    engine::Component* component = nullptr;
    std::string component_name;
    Status s = component_of(words[1], words[2], object, component, component_name);
    if (!s) return s;
    FieldPath path;
    s = FieldPath::resolve(m_world, *component, words[3], path);
    if (!s) return s;
    // Name, active state and position belong to the object and are changed through its own calls,
    // while other paths are written as component fields.
    if (path.property() != FieldPath::Property::None) return set_property(path, words[4]);
    return path.write(words[4], m_lookup);
}

Status ScenarioRunner::set_property(const FieldPath& path, const std::string& value) {
    engine::GameObject* object = path.object();
    // A path can lead through an object reference in a field, and that reference may hold nothing.
    if (!object) return Status::error("cannot set it: the object reference is null");
    switch (path.property()) {
        case FieldPath::Property::Name: object->set_name(value); return Status::ok();
        case FieldPath::Property::Active: {
            bool active = false;
            Status s = engine::bool_field_type()->from_text(value, &active, m_lookup);
            if (!s) return s;
            object->set_active(active);
            return Status::ok();
        }
        case FieldPath::Property::Position: {
            engine::Vec3 position;
            Status s = engine::vec3_field_type()->from_text(value, &position, m_lookup);
            if (!s) return s;
            // The same limits as the teleport command, tested before the parents are considered,
            // so both ways of moving an object refuse the same positions.
            if (!in_world(position.x) || !in_world(position.y) || !in_world(position.z)) {
                return Status::error("expected a position with X, Y and Z " + world_range() + ", got \"" + value + "\"");
            }
            s = placeable(*object, position);
            if (!s) return s;
            // Goes through the same callback as teleport, with no yaw asked for. The callback is
            // called without a test, so it must always be set.
            m_teleport(*object, position, std::nullopt);
            return Status::ok();
        }
        case FieldPath::Property::None: break;
    }
    return Status::ok();
}

Status ScenarioRunner::print(const Words& words) {
    engine::GameObject* object = nullptr;
    Status s = m_lookup.object(words[1], object);
    if (!s) return s;
    // The word count picks the form: two words print the object's summary, three print every field
    // of a component, four print a single field.
    if (words.size() == 2) {
        print_object(words[1], *object);
        return Status::ok();
    }
    engine::Component* component = nullptr;
    std::string component_name;
    s = m_lookup.component(*object, words[2], component, component_name);
    if (!s) return s;
    // Lines start with the object as the script named it and the component name the lookup gave
    // back.
    const std::string prefix = words[1] + " " + component_name + " ";
    if (words.size() == 4) {
        FieldPath path;
        s = FieldPath::resolve(m_world, *component, words[3], path);
        if (!s) return s;
        m_out << prefix << words[3] << " = " << path.to_text() << '\n';
        return Status::ok();
    }
    for (const engine::Field* f : component->type_info().all_fields()) {
        // access gives the place of the field inside this component, and the field's type turns
        // what lies there into text.
        m_out << prefix << f->name << " = " << f->type->to_text(f->access(component)) << '\n';
    }
    return Status::ok();
}

void ScenarioRunner::print_object(const std::string& name, const engine::GameObject& object) {
    // World values, and the active flag takes parents into account: an object switched on under a
    // parent that is off prints active=0.
    const engine::Vec3 position = object.transform().position();
    const engine::Vec3 euler = object.transform().euler_angles();
    m_out << name << " active=" << (object.active_in_hierarchy() ? 1 : 0)
          << " position=" << engine::vec3_field_type()->to_text(&position)
          << " euler=" << engine::vec3_field_type()->to_text(&euler) << '\n';
}

Status ScenarioRunner::teleport(const Words& words) {
    engine::GameObject* object = nullptr;
    Status s = m_lookup.object(words[1], object);
    if (!s) return s;
    // All numbers are read and checked before anything moves, so a bad Z does not leave the object
    // half way. Indexing the letters names the axis in the message, such as "a number for Y".
    double xyz[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string what = std::string("a number for ") + "XYZ"[i];
        s = read_number(what, words[2 + i], xyz[i]);
        if (!s) return s;
        if (!in_world(xyz[i])) return bad_number(what + " " + world_range(), words[2 + i]);
    }
    std::optional<double> yaw;
    // Command, object and three coordinates make five words, so a sixth is the yaw.
    if (words.size() == 6) {
        double degrees = 0;
        s = read_number("a yaw in degrees", words[5], degrees);
        if (!s) return s;
        yaw = degrees;
    }
    const engine::Vec3 position{xyz[0], xyz[1], xyz[2]};
    s = placeable(*object, position);
    if (!s) return s;
    m_teleport(*object, position, yaw);
    return Status::ok();
}

// ---- the store ----

Status ScenarioRunner::prefs(const Words&) {
    const engine::Store& store = m_world.store();
    // Each line has the shape of a pref command, with the key and any string quoted for a script.
    for (const std::string& key : store.keys()) m_out << "pref " << script_word(key) << ' ' << pref_text(store, key) << '\n';
    return Status::ok();
}

Status ScenarioRunner::pref(const Words& words) {
    const std::string& key = words[1];
    const std::string& type = words[2];
    const std::string& text = words[3];
    engine::Store& store = m_world.store();
    // The type word decides how the text is read: "pref k string 5" stores the text 5, not a
    // number. A refused value leaves the store untouched.
    if (type == "int") {
        const std::optional<int> n = parse_int(text);
        if (!n) return bad_number("a 32-bit whole number", text);
        store.set_int(key, *n);
    } else if (type == "float") {
        const std::optional<double> n = parse_number(text);
        // Converting a double beyond the float range is undefined, so it is refused before the
        // cast. Within range it is rounded to the nearest float, so 0.1 is not stored exactly.
        if (!n || std::abs(*n) > std::numeric_limits<float>::max()) return bad_number("a float number", text);
        store.set_float(key, static_cast<float>(*n));
    } else if (type == "string") {
        store.set_string(key, text);
    } else {
        return Status::error("expected int, float or string, got \"" + type + "\"");
    }
    return Status::ok();
}

// ---- input ----

Status ScenarioRunner::key(const Words& words) {
    // Nothing in this class lifts the key again later, so a script that presses one needs its own
    // line with up.
    bool down = false;
    Status s = read_state(words[2], down);
    if (s) m_world.input().set_key(words[1], down);
    return s;
}

Status ScenarioRunner::button(const Words& words) {
    bool down = false;
    Status s = read_state(words[2], down);
    if (s) m_world.input().set_button(words[1], down);
    return s;
}

Status ScenarioRunner::drive(const Words& words) {
    // Ties an argument to its name in messages, its allowed range and the input it fills.
    struct Pedal {
        const char* what;
        double lo, hi;
        double* into;
    };
    engine::VehicleInputs in;
    // The order must follow the usage text, since word i goes to entry i - 1. The command table
    // allows at most four arguments, which keeps the index inside the array.
    const Pedal pedals[] = {{"a throttle", 0, 1, &in.throttle}, {"a brake", 0, 1, &in.brake},
                            {"a steer", -1, 1, &in.steer}, {"a handbrake", 0, 1, &in.handbrake}};
    for (std::size_t i = 1; i < words.size(); ++i) {
        const Pedal& p = pedals[i - 1];
        // Values go straight into in, but it is handed on only after all have passed, so a bad one
        // changes no control. "drive 1 0 -2" fails with: a steer from -1 to 1, not -2. An omitted
        // handbrake keeps its default.
        Status s = read_number(p.what, words[i], *p.into);
        if (!s) return s;
        if (*p.into < p.lo || *p.into > p.hi) {
            return Status::error(std::string(p.what) + " from " + engine::format_number(p.lo) + " to " +
                                 engine::format_number(p.hi) + ", not " + words[i]);
        }
    }
    PlayerControls::hold(m_world, in);
    return Status::ok();
}

Status ScenarioRunner::axis(const Words& words) {
    // Any number that parses is passed on; unlike drive, no range is checked here.
    double value = 0;
    Status s = read_number("an axis value", words[2], value);
    if (s) m_world.input().set_axis(words[1], value);
    return s;
}

}  // namespace app
