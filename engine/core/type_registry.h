// TypeRegistry: every component class the world can create by name, with its reflection table.
// Each room registers its classes once (register_*_types); add<T>() is idempotent.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/type_info.h"

namespace engine {

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    template <class T>
    const TypeInfo& add();

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // The table every class falls back to: the component's own "enabled".
    const TypeInfo& component_info() const { return *m_component; }
    std::vector<const TypeInfo*> all() const;

private:
    TypeInfo& insert(std::string name, std::type_index type);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> m_by_name;
    std::unordered_map<std::type_index, TypeInfo*> m_by_type;
    TypeInfo* m_component = nullptr;
};

}  // namespace engine

#include "engine/core/type_builder.h"

namespace engine {

// True only when T certainly keeps Component's own (empty) callback: a name that T declares,
// overloads or keeps private reads as an override, so no callback that does something is skipped.
template <class T>
constexpr bool keeps_update = requires { requires std::is_same_v<decltype(&T::update), void (Component::*)()>; };
template <class T>
constexpr bool keeps_fixed_update =
    requires { requires std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>; };
template <class T>
constexpr bool keeps_late_update =
    requires { requires std::is_same_v<decltype(&T::late_update), void (Component::*)()>; };

template <class T>
const TypeInfo& TypeRegistry::add() {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    if (const TypeInfo* known = find(std::type_index(typeid(T)))) return *known;
    TypeInfo& info = insert(T::type_name, std::type_index(typeid(T)));
    if constexpr (!std::is_abstract_v<T>) {
        info.m_create = [] { return std::unique_ptr<Component>(new T()); };
    }
    info.m_is_instance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    info.m_base = m_component;
    info.m_runs_update = !keeps_update<T>;
    info.m_runs_fixed_update = !keeps_fixed_update<T>;
    info.m_runs_late_update = !keeps_late_update<T>;
    TypeBuilder<T> builder(info, *this);
    T::reflect(builder);
    return info;
}

}  // namespace engine
