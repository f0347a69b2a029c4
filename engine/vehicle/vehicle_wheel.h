// VehicleWheel: one wheel of a VehicleController as a record: its physics wheel, the visible
// wheel that follows it, and what the wheel does (steers, is driven, takes the handbrake).
// Leans on engine/core records and engine/physics WheelCollider.
#pragma once

#include "engine/core/field_types.h"
#include "engine/core/ref.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

class GameObject;

struct VehicleWheel {
    static constexpr const char* type_name = "VehicleWheel";
    static void reflect(StructBuilder<VehicleWheel>& b);

    Ref<WheelCollider> collider;
    Ref<GameObject> model;
    bool steer = false;
    bool power = false;
    bool handbrake = false;
};

}  // namespace engine
