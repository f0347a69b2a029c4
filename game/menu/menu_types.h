// The menu room's component classes, registered once with the world's type registry.
#pragma once

namespace engine {
class TypeRegistry;
}

void register_menu_types(engine::TypeRegistry& types);
