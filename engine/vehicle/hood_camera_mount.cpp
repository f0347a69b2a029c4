/*
 * Registers the mount with no fields, since only its presence matters.
 */
#include "engine/vehicle/hood_camera_mount.h"

#include "engine/core/type_builder.h"

namespace engine {

void HoodCameraMount::reflect(TypeBuilder<HoodCameraMount>& /*t*/) {}

}  // namespace engine
