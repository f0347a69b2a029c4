// PhysicsMaterial: the surface of a collider (friction, bounce) and the rule that mixes two surfaces
// at a contact. A record inside each collider, so a scene writes it inline:
// "material": {"dynamicFriction": 0.2, "frictionCombine": "Minimum"}.
#pragma once

#include "engine/core/field_types.h"

namespace engine {

// When the two surfaces ask for different rules, the one later in this list wins.
enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicsMaterial {
    static constexpr const char* type_name = "PhysicsMaterial";

    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    static void reflect(StructBuilder<PhysicsMaterial>& b);
    bool operator==(const PhysicsMaterial&) const = default;

    // Friction of a contact between a and b: the static values while the surfaces grip, the
    // dynamic ones once they slide over each other.
    static double combined_friction(const PhysicsMaterial& a, const PhysicsMaterial& b, bool sliding);
    static double combined_bounciness(const PhysicsMaterial& a, const PhysicsMaterial& b);
};

}  // namespace engine

CONVOY_ENUM(engine::PhysicsMaterialCombine, "Average", "Minimum", "Multiply", "Maximum");
