// FieldPath: where a dotted field path of a scenario script leads from a component: record
// members, array indices ("trucks.2.name") and references, followed into the referenced
// component's fields or the referenced object's name, active flag and world position. A path
// through a null reference is still checked against the declared types and reads as null.
// Leans on engine reflection (TypeInfo, Field, FieldType).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"

namespace engine {
class Component;
class FieldType;
class GameObject;
class RefResolver;
class TypeInfo;
class World;
struct Field;
}  // namespace engine

namespace app {

class FieldPath {
public:
    // What an object reference offers at the end of a path.
    enum class Property { None, Name, Active, Position };

    static engine::Status resolve(engine::World& world, engine::Component& component, std::string_view path,
                                  FieldPath& out);

    // The value as the runner prints it.
    std::string to_text() const;
    Property property() const { return m_property; }
    // The object whose property the path ends at; nullptr through a null reference.
    engine::GameObject* object() const { return m_object; }
    // Writes a field (not a property) from text and runs the field's change hook. The text is
    // read into a copy first, so on an error nothing has changed.
    engine::Status write(std::string_view text, engine::RefResolver& resolver) const;

private:
    // One move from the component's field inward: a record member or an array element.
    struct Step {
        const engine::Field* member = nullptr;
        std::size_t index = 0;
    };

    void enter_component(engine::Component* component, const engine::TypeInfo& type, const engine::Field& field);
    // before: the path up to the segment, for messages.
    engine::Status step(engine::World& world, std::string_view segment, std::string_view before);
    engine::Status step_into_array(std::string_view segment, std::string_view before);
    engine::Status step_into_reference(engine::World& world, std::string_view segment, std::string_view before);
    engine::Status read_copy(std::string_view text, engine::RefResolver& resolver) const;

    const engine::FieldType* m_type = nullptr;
    void* m_value = nullptr;  // nullptr past a null reference
    engine::Component* m_owner = nullptr;
    const engine::TypeInfo* m_owner_type = nullptr;
    const engine::Field* m_owner_field = nullptr;
    std::vector<Step> m_steps;
    Property m_property = Property::None;
    engine::GameObject* m_object = nullptr;
    std::string m_null_at;  // the part of the path that was a null reference
};

}  // namespace app
