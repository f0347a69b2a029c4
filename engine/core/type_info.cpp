/*
 * Answers questions about one class's table by following the m_base links from the class up to the
 * root. Single lookups return the nearest entry, and the two listing methods reuse them to leave
 * out shadowed ones. Returned pointers lead into the tables' own vectors, so they hold only while
 * no further entries are added there.
 */
#include "engine/core/type_info.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

std::string_view arg_kind_name(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
    return "?";
}

// m_create stays empty for abstract classes and for the Component entry itself, which therefore
// give null.
std::unique_ptr<Component> TypeInfo::create() const { return m_create ? m_create() : nullptr; }

bool TypeInfo::is_a(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->m_base) {
        // Comparing addresses is enough because the registry keeps one table per class. A class
        // also counts as a kind of itself.
        if (t == &other) return true;
    }
    return false;
}

const Field* TypeInfo::field(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->m_base) {
        auto it = std::find_if(t->m_fields.begin(), t->m_fields.end(), [&](const Field& f) { return f.name == name; });
        if (it != t->m_fields.end()) return &*it;
    }
    return nullptr;
}

const Operation* TypeInfo::operation(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->m_base) {
        auto it = std::find_if(t->m_operations.begin(), t->m_operations.end(),
                               [&](const Operation& o) { return o.name == name; });
        if (it != t->m_operations.end()) return &*it;
    }
    return nullptr;
}

std::vector<const Field*> TypeInfo::all_fields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->m_base) chain.push_back(t);
    std::vector<const Field*> out;
    // chain runs from subclass to base, so walking it backwards puts base fields first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const Field& f : (*it)->m_fields) {
            // A subclass's field of the same name shadows the base's.
            if (field(f.name) == &f) out.push_back(&f);
        }
    }
    return out;
}

std::vector<const Operation*> TypeInfo::all_operations() const {
    std::vector<const Operation*> out;
    for (const TypeInfo* t = this; t; t = t->m_base) {
        for (const Operation& o : t->m_operations) {
            // Keeps an operation only if lookup by name reaches this very entry. Own operations
            // come first here, unlike in all_fields().
            if (operation(o.name) == &o) out.push_back(&o);
        }
    }
    return out;
}

}  // namespace engine
