/*
 * Looks the settings up in the world on each call, keeping no pointer.
 */
#include "engine/vehicle/vehicle_settings.h"

#include "engine/core/world.h"

namespace engine {

VehicleSettings* vehicle_settings(const World& world) { return world.system<VehicleSettings>(); }

}  // namespace engine
