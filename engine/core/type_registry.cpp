/*
 * Stores the tables of component classes and finds them by name or by C++ type. The constructor
 * seeds it with Component's own table, which add<T>() gives to other classes as their default
 * base.
 */
#include "engine/core/type_registry.h"

#include <cassert>

#include "engine/core/component.h"

namespace engine {

TypeRegistry::TypeRegistry() {
    m_component = &insert("Component", std::type_index(typeid(Component)));
    m_component->m_is_instance = [](const Component&) { return true; };
    m_component->m_fields.push_back(Component::enabled_field());
}

TypeInfo& TypeRegistry::insert(std::string name, std::type_index type) {
    assert(!m_by_name.count(name) && "two component classes registered under one name");
    auto info = std::make_unique<TypeInfo>(name, type);
    TypeInfo* raw = info.get();
    // m_by_name owns the table and m_by_type only points to it. The table sits on the heap, so
    // m_base links to it stay valid as more classes are added.
    m_by_name.emplace(std::move(name), std::move(info));
    m_by_type.emplace(type, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = m_by_name.find(name);
    return it == m_by_name.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = m_by_type.find(type);
    return it == m_by_type.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    // The map is ordered, so the tables come out sorted by name.
    for (const auto& [name, info] : m_by_name) out.push_back(info.get());
    return out;
}

}  // namespace engine
