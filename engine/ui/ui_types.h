// The interface room's component classes, registered with the world's type registry so scenes
// and the runner reach them by name. Leans on engine/core reflection only.
#pragma once

namespace engine {

class TypeRegistry;

void register_ui_types(TypeRegistry& types);

}  // namespace engine
