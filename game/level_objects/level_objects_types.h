// The level-objects room's component classes, registered once with the world's type registry.
#pragma once

namespace engine {
class TypeRegistry;
}

void register_level_objects_types(engine::TypeRegistry& types);
