// TypeInfo: the reflection table of one component class: its registered name, its fields (for
// scenes and the runner) and the operations that buttons, timers and the runner call by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/field_type.h"

namespace engine {

class Component;
class GameObject;

struct Field {
    std::string name;
    const FieldType* type = nullptr;
    // Address of the member inside its owner (a Component* for components, the record for records).
    std::function<void*(void*)> access;
    bool read_only = false;
    // Runs after a write from a scene, the runner or a copy (clamping, lifecycle).
    std::function<void(void*)> changed;
};

enum class ArgKind { None, Int, Float, String, Object };

std::string_view arg_kind_name(ArgKind kind);

struct OpArg {
    ArgKind kind = ArgKind::None;
    long long i = 0;
    double f = 0;
    std::string s;
    GameObject* object = nullptr;
};

struct Operation {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type) : m_name(std::move(name)), m_type(type) {}

    const std::string& name() const { return m_name; }
    std::type_index type() const { return m_type; }
    const TypeInfo* base() const { return m_base; }
    bool is_a(const TypeInfo& other) const;

    // Whether the class may override these per-frame callbacks; the frame calls only those that may.
    bool runs_update() const { return m_runs_update; }
    bool runs_fixed_update() const { return m_runs_fixed_update; }
    bool runs_late_update() const { return m_runs_late_update; }

    std::unique_ptr<Component> create() const;
    bool is_instance(const Component& c) const { return m_is_instance(c); }

    // Own entries first, then the base's: a subclass may shadow a base field or operation.
    const Field* field(std::string_view name) const;
    const Operation* operation(std::string_view name) const;
    // Every field, base class fields first, in registration order.
    std::vector<const Field*> all_fields() const;
    std::vector<const Operation*> all_operations() const;

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string m_name;
    std::type_index m_type;
    const TypeInfo* m_base = nullptr;
    std::function<std::unique_ptr<Component>()> m_create;
    std::function<bool(const Component&)> m_is_instance;
    std::vector<Field> m_fields;
    std::vector<Operation> m_operations;
    bool m_runs_update = true;
    bool m_runs_fixed_update = true;
    bool m_runs_late_update = true;
};

}  // namespace engine
