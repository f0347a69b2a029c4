/*
 * Exposes no fields, because the component's presence alone marks the mount.
 */
#include "engine/vehicle/wheel_camera_mount.h"

#include "engine/core/type_builder.h"

namespace engine {

void WheelCameraMount::reflect(TypeBuilder<WheelCameraMount>& /*t*/) {}

}  // namespace engine
