// ScenarioRunner: plays a scenario script against a running world, for automated play tests and
// level checks. Each line is one command, run between frames; output goes to one stream and the
// first bad line stops the script with "error: FILE:LINE: what" and exit code 2, before that line
// changed anything. Leans on engine reflection (fields, operations), the world's frame, input and
// store, and ObjectLookup/FieldPath for names.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/field_path.h"
#include "app/object_lookup.h"
#include "engine/core/status.h"
#include "engine/core/vec3.h"

namespace engine {
class Component;
class GameObject;
class World;
struct Operation;
struct OpArg;
}  // namespace engine

namespace app {

class ScenarioRunner {
public:
    // How teleport (and setting a referenced object's position) moves an object. The physics
    // room replaces it so the body moves with the object.
    using Teleport = std::function<void(engine::GameObject& object, const engine::Vec3& position,
                                        std::optional<double> yaw_degrees)>;

    ScenarioRunner(engine::World& world, double frame_seconds, std::ostream& out, std::ostream& err);

    void set_teleport(Teleport teleport) { m_teleport = std::move(teleport); }
    // How "screenshot FILE" saves the frame; the windowed front end gives one, headless runs refuse.
    using Screenshot = std::function<engine::Status(const std::string& file)>;
    void set_screenshot(Screenshot screenshot) { m_screenshot = std::move(screenshot); }
    // How "tap OBJECT" presses the mouse on an element in the window (the next frame sees it).
    using Tap = std::function<engine::Status(engine::GameObject& element)>;
    void set_tap(Tap tap) { m_tap = std::move(tap); }
    // The default move: the world position, and the rotation (0, yaw, 0) when a yaw is given.
    static void place(engine::GameObject& object, const engine::Vec3& position, std::optional<double> yaw_degrees);

    // name stands for the script in error messages ("-" for standard input). Returns 0 when the
    // script ran to its end or the game quit, 2 at the first bad line.
    int run(std::istream& script, const std::string& name);

private:
    using Words = std::vector<std::string>;
    struct Command {
        std::string_view name;
        std::string_view usage;
        std::size_t min_args;
        std::size_t max_args;
        engine::Status (ScenarioRunner::*run)(const Words&);
    };
    static std::span<const Command> commands();

    engine::Status execute(const Words& words);
    // Reports the error of a line; the exit code 2.
    int fail(const std::string& name, int number, const engine::Status& s);

    engine::Status frames(const Words& words);
    engine::Status seconds(const Words& words);
    engine::Status click(const Words& words);
    engine::Status tap(const Words& words);
    engine::Status slide(const Words& words);
    engine::Status call(const Words& words);
    engine::Status set(const Words& words);
    engine::Status print(const Words& words);
    engine::Status prefs(const Words& words);
    engine::Status pref(const Words& words);
    engine::Status key(const Words& words);
    engine::Status button(const Words& words);
    engine::Status axis(const Words& words);
    engine::Status drive(const Words& words);
    engine::Status teleport(const Words& words);
    engine::Status scene(const Words& words);
    engine::Status time(const Words& words);
    engine::Status autoplay(const Words& words);
    engine::Status screenshot(const Words& words);
    engine::Status ads(const Words& words);

    // The game quit or a scene failed to load: no more frames.
    bool stopped() const;
    void run_frames(std::uint64_t count);
    engine::Status wait_for_switch(int build_index);
    engine::Status component_of(const std::string& object_name, const std::string& wanted, engine::GameObject*& object,
                                engine::Component*& component, std::string& component_name);
    engine::Status argument(const engine::Operation& op, const engine::Component& component,
                            const std::string& text, engine::OpArg& out);
    engine::Status set_property(const FieldPath& path, const std::string& value);
    void print_object(const std::string& name, const engine::GameObject& object);

    engine::World& m_world;
    double m_frame_seconds;
    std::ostream& m_out;
    std::ostream& m_err;
    ObjectLookup m_lookup;
    Teleport m_teleport = &ScenarioRunner::place;
    Screenshot m_screenshot;
    Tap m_tap;
};

}  // namespace app
