/*
 * Gives buttons a named operation that looks up a DrivingCamera on each press, so no camera
 * pointer is kept between presses.
 */
#include "engine/vehicle/mobile_buttons.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/vehicle/driving_camera.h"

namespace engine {

void MobileButtons::reflect(TypeBuilder<MobileButtons>& t) { t.op("ChangeCamera", &MobileButtons::ChangeCamera); }

void MobileButtons::ChangeCamera() {
    if (DrivingCamera* camera = world().find_object_of_type<DrivingCamera>()) camera->ChangeCamera();
}

}  // namespace engine
