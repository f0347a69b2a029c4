// The aircraft room's entry point: registers its component with a world's types.
#pragma once

namespace engine {
class TypeRegistry;
}

void register_aircraft_types(engine::TypeRegistry& types);
