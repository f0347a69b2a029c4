/*
 * Adds the aircraft component type to the registry the caller passes.
 */
#include "game/aircraft/aircraft_types.h"

#include "engine/core/type_registry.h"
#include "game/aircraft/zevavo_plane_script.h"

void register_aircraft_types(engine::TypeRegistry& types) { types.add<ZEVAVO_PLANE_SCRIPT>(); }
