// OrbitSettings: the showroom orbit camera's limits and speeds, a record the scene may edit and
// the garage rewrites per truck through the menu controller's reference to it.
#pragma once

#include "engine/core/field_types.h"

struct OrbitSettings {
    static constexpr const char* type_name = "OrbitSettings";
    static void reflect(engine::StructBuilder<OrbitSettings>& b);

    float distance = 10;
    float horizontalSpeed = 5;
    float verticalSpeed = 2.5f;
    float distanceSpeed = 10;
    float minVerticalAngle = -20;
    float maxVerticalAngle = 80;
    float minDistance = 5;
    float maxDistance = 50;
    float orbitDamping = 4;
    float distanceDamping = 4;
};
