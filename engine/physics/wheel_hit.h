// WheelHit: where a grounded wheel touches the ground and how hard its suspension pushes there.
#pragma once

#include "engine/core/vec3.h"

namespace engine {

struct WheelHit {
    Vec3 point;
    Vec3 normal;
    double force = 0;  // N
};

}  // namespace engine
