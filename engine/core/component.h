// Component: the base of every behaviour attached to a GameObject, with the engine's lifecycle
// (awake, enable, start, per-frame, fixed-step, late, disable, destroy) and trigger/collision events.
// The World drives the lifecycle; components only override the callbacks they need.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/status.h"
#include "engine/core/vec3.h"

namespace engine {

class GameObject;
class Transform;
class World;
class TypeInfo;
class Component;
struct Field;
template <class T>
class TypeBuilder;

// What a collision callback is told: the other object and the contact.
struct Collision {
    GameObject* other = nullptr;
    Component* other_collider = nullptr;
    Vec3 point;
    Vec3 normal;
    Vec3 relative_velocity;
};

class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& game_object() const { return *m_object; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo& type_info() const { return *m_type; }
    // The registered class name (the static type_name of each class would hide a member of that name).
    const std::string& class_name() const;

    bool enabled() const { return m_enabled; }
    void set_enabled(bool on);
    // Enabled and on an active object: the component receives frame and event callbacks.
    bool is_active_and_enabled() const { return m_live; }
    bool started() const { return m_started; }

    // Timers calling a registered operation of this component by name, on game time.
    bool invoke(std::string_view operation, double delay);
    bool invoke_repeating(std::string_view operation, double delay, double rate);
    void cancel_invoke(std::string_view operation);
    void cancel_invoke();
    bool is_invoking(std::string_view operation) const;

    // Starts a timed sequence owned by this component's object; it runs to its first wait now.
    void start_routine(Routine routine);
    void stop_routines();

    // Lifecycle callbacks.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Component& /*other_collider*/) {}
    virtual void on_trigger_stay(Component& /*other_collider*/) {}
    virtual void on_trigger_exit(Component& /*other_collider*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}

    // Checks fields that only make sense together (bindings to operations); a scene that sets
    // them wrong fails to load with this message.
    virtual Status check_fields() const { return Status::ok(); }

    // The "enabled" field every class inherits; writing it runs the lifecycle.
    static Field enabled_field();

private:
    friend class GameObject;
    friend class World;
    friend class Scene;

    GameObject* m_object = nullptr;
    const TypeInfo* m_type = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_live = false;
    bool m_started = false;
    bool m_start_queued = false;
    bool m_destroying = false;
};

}  // namespace engine

// Inside a component class: its registered name and its reflection table.
#define CONVOY_COMPONENT(T)                          \
public:                                              \
    static constexpr const char* type_name = #T;     \
    static void reflect(engine::TypeBuilder<T>& t);  \
                                                     \
private:
