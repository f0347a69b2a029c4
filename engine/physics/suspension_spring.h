// SuspensionSpring: a wheel's spring as a record: stiffness (N/m), damper (N s/m) and the point of
// its travel where it rests unloaded (0 fully extended, 1 fully compressed).
#pragma once

#include "engine/core/field_types.h"

namespace engine {

struct SuspensionSpring {
    static constexpr const char* type_name = "SuspensionSpring";

    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;

    static void reflect(StructBuilder<SuspensionSpring>& b);
    bool operator==(const SuspensionSpring&) const = default;
};

}  // namespace engine
