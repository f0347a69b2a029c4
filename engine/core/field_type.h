// FieldType: how one C++ value type is read from a scene (JSON) or the runner (text), printed,
// copied with an object, and followed in a dotted path. Each reflected field names its FieldType.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"

namespace engine {

class GameObject;
class Component;
class World;
struct Field;

// Resolves object paths (scene files and the runner have their own rules) and reaches the world.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // Returns the object at path, or nullptr with error set. "null" paths never reach here.
    virtual GameObject* resolve_object(std::string_view path, std::string& error) = 0;
    virtual World& world() = 0;
};

// Maps originals to their copies when a template object is copied, so references inside it follow.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual GameObject* map(GameObject* original) const = 0;
    virtual Component* map(Component* original) const = 0;
};

// Where a dotted path leads after a reference.
struct PathTarget {
    GameObject* object = nullptr;
    Component* component = nullptr;
};

class FieldType {
public:
    virtual ~FieldType() = default;
    virtual std::string_view name() const = 0;
    virtual Status from_json(const nlohmann::json& j, void* value, RefResolver& resolver) const = 0;
    // Text from the runner: JSON where it parses, otherwise the bare word as a string.
    virtual Status from_text(std::string_view text, void* value, RefResolver& resolver) const;
    virtual std::string to_text(const void* value) const = 0;
    virtual void copy(const void* from, void* to) const = 0;
    virtual void remap(void* /*value*/, const RefRemap& /*remap*/) const {}

    // References: what the value points at (empty when null).
    virtual PathTarget target(const void* /*value*/) const { return {}; }
    virtual bool is_reference() const { return false; }
    // Arrays.
    virtual const FieldType* element_type() const { return nullptr; }
    virtual std::size_t size(const void* /*value*/) const { return 0; }
    virtual void* element(void* /*value*/, std::size_t /*index*/) const { return nullptr; }
    // Records.
    virtual const std::vector<Field>* members() const { return nullptr; }
};

// Formats shared by the field types and the runner.
std::string format_number(double v);
std::string quote_string(std::string_view s);

}  // namespace engine
