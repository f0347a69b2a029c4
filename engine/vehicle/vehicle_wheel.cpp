/*
 * Names a wheel's references and role flags for reflection, so wheel records can be filled in as
 * data.
 */
#include "engine/vehicle/vehicle_wheel.h"

namespace engine {

void VehicleWheel::reflect(StructBuilder<VehicleWheel>& b) {
    b.field("collider", &VehicleWheel::collider);
    b.field("model", &VehicleWheel::model);
    b.field("steer", &VehicleWheel::steer);
    b.field("power", &VehicleWheel::power);
    b.field("handbrake", &VehicleWheel::handbrake);
}

}  // namespace engine
