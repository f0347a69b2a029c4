// ObjectLookup: how a scenario script names objects and components. A word with a slash is a path
// from a root ("Canvas/Panel/GearBtn", or "/Panel" for a root alone; "Scenery/Flag[3]" is the third
// child named Flag, as in scene files), inactive objects included, searched in the current scene,
// then among the objects kept across scenes; a bare name is the first active object of that name.
// Components are named by their registered type, "Type#2" for the second of a type on one object.
// Leans on engine::World lookups, ObjectPath and the type registry.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/field_type.h"
#include "engine/core/status.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace app {

class ObjectLookup final : public engine::RefResolver {
public:
    explicit ObjectLookup(engine::World& world) : m_world(world) {}

    engine::GameObject* resolve_object(std::string_view path, std::string& error) override;
    engine::World& world() override { return m_world; }

    engine::Status object(std::string_view name, engine::GameObject*& out);
    // The component `wanted` names on the object; canonical is how output names it ("Type" or "Type#N").
    engine::Status component(engine::GameObject& object, std::string_view wanted, engine::Component*& out,
                             std::string& canonical);

private:
    engine::World& m_world;
};

}  // namespace app
