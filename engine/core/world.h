// World: one running game. It owns the scenes and everything a frame needs (clock, input, log,
// random source, store, timers, timed sequences, engine systems) and runs the frame in a fixed
// order: input, fixed steps and their events, per-frame callbacks, timers, sequences, late
// callbacks, systems, deferred destroys and scene switches, then the store's flush. It also keeps
// the last message for the player (a save that failed), which a window shows and a listener hears.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component_lists.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/scene_load.h"
#include "engine/core/status.h"
#include "engine/core/store.h"
#include "engine/core/time.h"
#include "engine/core/timer_queue.h"
#include "engine/core/type_registry.h"
#include "engine/core/world_system.h"

namespace engine {

class Host;
class VisualPoses;

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    TypeRegistry& types() { return m_types; }
    const TypeRegistry& types() const { return m_types; }
    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Input& input() { return m_input; }
    const Input& input() const { return m_input; }
    Log& log() { return m_log; }
    Random& random() { return m_random; }
    Store& store() { return *m_store; }
    void set_store(std::unique_ptr<Store> store);
    // A one-line message for the player, with its number and when it came (unscaled seconds).
    struct PlayerNotice {
        std::string text;
        std::uint64_t serial = 0;
        double told_at = 0;
    };
    // Logs it, hands it to the listener at once and keeps it for the window to show a while.
    void tell_player(std::string text);
    const PlayerNotice& player_notice() const { return m_player_notice; }
    void set_notice_listener(std::function<void(const std::string&)> listener) { m_notice_listener = std::move(listener); }
    TimerQueue& timers() { return m_timers; }
    RoutineScheduler& routines() { return m_routines; }

    // Platform services.
    void set_host(Host* host) { m_host = host; }
    // Drawing poses between fixed steps (physics sets this); null when nothing moves by steps.
    void set_visual_poses(const VisualPoses* poses) { m_visual_poses = poses; }
    const VisualPoses* visual_poses() const { return m_visual_poses; }
    // Opens a link through the host if its scheme is allowed; refused links are logged.
    bool open_link(const std::string& url);
    void quit() { m_quit = true; }
    bool quit_requested() const { return m_quit; }

    // Engine systems.
    template <class T>
    T& add_system(std::unique_ptr<T> system);
    template <class T>
    T* system() const;

    // Objects.
    Scene& scene() { return *m_scene; }
    Scene& persistent() { return *m_persistent; }
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // A copy of original (its children, components and field values; references inside it point
    // into the copy) as a root, or as a child of parent keeping original's local transform.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // Deferred to the end of the frame, or to the end of the frame in which delay has passed.
    void destroy(GameObject& object, double delay = 0);
    void destroy(Component& component, double delay = 0);
    // The object (a root) survives scene changes.
    void keep_across_scenes(GameObject& object);

    // Lookups across the loaded scenes; active objects only.
    GameObject* find(std::string_view name_or_path) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    template <class T>
    T* find_object_of_type() const;
    template <class T>
    std::vector<T*> find_objects_of_type() const;
    Component* find_object_of_type(const TypeInfo& type) const;
    // Objects in scene order: the current scene, then those that survive scene changes.
    void for_each_object(const std::function<void(GameObject&)>& fn) const;

    // Scenes by build index.
    void set_assets_dir(std::filesystem::path dir) { m_assets_dir = std::move(dir); }
    const std::filesystem::path& assets_dir() const { return m_assets_dir; }
    void set_scene_files(std::vector<std::string> files) { m_scene_files = std::move(files); }
    std::filesystem::path scene_file(int build_index) const;
    // Loads now and makes it the current scene; on an error the current scene stays as it was.
    Status load_scene(int build_index);
    // Prepares the scene over the next frames; it switches at the end of a frame.
    std::shared_ptr<const SceneLoad> load_scene_async(int build_index);
    std::shared_ptr<const SceneLoad> pending_load() const { return m_load; }
    // A scene that could not be loaded while playing: the game stops with this message.
    const std::string& failure() const { return m_failure; }
    // Replaces the current scene with one built elsewhere (the loader, tests).
    void switch_to(std::unique_ptr<Scene> scene);

    // One frame of dt unscaled seconds.
    void frame(double unscaled_dt);
    std::uint64_t frame_count() const { return m_time.frame_count(); }

    // Timers and sequences of a component (Component's own helpers call these).
    bool invoke(Component& c, std::string_view op, double delay, double rate);

    // Internal: the clock of transform changes, which tells a transform whether the world values it
    // keeps still hold.
    std::uint64_t transform_changed() { return ++m_transform_clock; }
    std::uint64_t transform_clock() const { return m_transform_clock; }

    // Internal: the hierarchy or a component list changed, so the frame order is rebuilt.
    void hierarchy_changed();
    void refresh_lifecycle(GameObject& object);
    void refresh_lifecycle(Component& component);
    void object_deactivated(GameObject& object);

private:
    struct DelayedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due = 0;
    };

    // The frame order and the type lists no longer match the scenes.
    void components_moved();
    // The components of type T on active objects, in scene order (see ComponentLists).
    template <class T>
    const std::vector<void*>& components_of() const;
    void rebuild_order();
    void run_pending_starts();
    void run_fixed_step();
    void process_destroys();
    void destroy_now(GameObject& object);
    void destroy_now(Component& component);
    void mark_destroying(GameObject& object);
    void end_object(GameObject& object);
    void advance_load();
    void save_progress();
    void activate(Scene& scene);
    void unload(Scene& scene);
    Status build_scene(int build_index, std::unique_ptr<Scene>& out);

    TypeRegistry m_types;
    Time m_time;
    Input m_input;
    Log m_log;
    Random m_random;
    std::unique_ptr<Store> m_store;
    // The store's revision whose save failed; saving waits for the next change.
    std::optional<std::uint64_t> m_failed_save;
    PlayerNotice m_player_notice;
    std::function<void(const std::string&)> m_notice_listener;
    TimerQueue m_timers;
    RoutineScheduler m_routines;
    Host* m_host = nullptr;
    const VisualPoses* m_visual_poses = nullptr;
    bool m_quit = false;
    std::uint64_t m_transform_clock = 0;

    std::vector<std::unique_ptr<WorldSystem>> m_systems;
    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<Scene> m_scene;

    // The frame order, one list per callback, each holding only the classes that may override it.
    std::vector<Component*> m_update_order;
    std::vector<Component*> m_fixed_order;
    std::vector<Component*> m_late_order;
    bool m_order_dirty = true;
    mutable ComponentLists m_lists;
    // Systems by the type asked for (null when none), so a lookup casts once.
    mutable std::vector<std::pair<const void*, void*>> m_system_lookups;
    std::vector<Ref<Component>> m_pending_starts;
    std::vector<Ref<GameObject>> m_destroy_objects;
    std::vector<Ref<Component>> m_destroy_components;
    std::vector<DelayedDestroy> m_delayed_destroys;

    std::filesystem::path m_assets_dir;
    std::vector<std::string> m_scene_files;
    std::shared_ptr<SceneLoad> m_load;
    std::unique_ptr<Scene> m_prepared;
    std::string m_failure;
};

template <class T>
T& World::add_system(std::unique_ptr<T> system) {
    T& ref = *system;
    m_systems.push_back(std::move(system));
    m_system_lookups.clear();
    return ref;
}

template <class T>
T* World::system() const {
    const void* key = &typeid(T);
    for (const auto& [k, s] : m_system_lookups) {
        if (k == key) return static_cast<T*>(s);
    }
    T* found = nullptr;
    for (const auto& s : m_systems) {
        if ((found = dynamic_cast<T*>(s.get()))) break;
    }
    m_system_lookups.emplace_back(key, found);
    return found;
}

template <class T>
const std::vector<void*>& World::components_of() const {
    // The pointers kept are T* already, so reading them back needs no second cast.
    auto match = [](Component& c, const void*) -> void* { return dynamic_cast<T*>(&c); };
    return m_lists.of(&typeid(T), match, nullptr, {m_scene.get(), m_persistent.get()});
}

template <class T>
T* World::find_object_of_type() const {
    const std::vector<void*>& found = components_of<T>();
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

template <class T>
std::vector<T*> World::find_objects_of_type() const {
    const std::vector<void*>& found = components_of<T>();
    std::vector<T*> out;
    out.reserve(found.size());
    for (void* c : found) out.push_back(static_cast<T*>(c));
    return out;
}

}  // namespace engine
