/*
 * Mixes the surfaces of two touching colliders into one friction and one bounciness value, and
 * lists the material's fields by name for reflection.
 */
#include "engine/physics/physics_material.h"

#include <algorithm>

namespace engine {
namespace {

double combine(PhysicsMaterialCombine a, PhysicsMaterialCombine b, double x, double y) {
    // The enum's declaration order is the priority, so std::max picks the rule and reordering the
    // values changes contacts. Average against Multiply gives Multiply: 0.6 and 0.5 mix to 0.3,
    // not 0.55.
    switch (std::max(a, b)) {
        case PhysicsMaterialCombine::Average: return (x + y) / 2;
        case PhysicsMaterialCombine::Minimum: return std::min(x, y);
        case PhysicsMaterialCombine::Multiply: return x * y;
        case PhysicsMaterialCombine::Maximum: return std::max(x, y);
    }
    return (x + y) / 2;
}

}  // namespace

void PhysicsMaterial::reflect(StructBuilder<PhysicsMaterial>& b) {
    b.field("dynamicFriction", &PhysicsMaterial::dynamicFriction);
    b.field("staticFriction", &PhysicsMaterial::staticFriction);
    b.field("bounciness", &PhysicsMaterial::bounciness);
    b.field("frictionCombine", &PhysicsMaterial::frictionCombine);
    b.field("bounceCombine", &PhysicsMaterial::bounceCombine);
}

double PhysicsMaterial::combined_friction(const PhysicsMaterial& a, const PhysicsMaterial& b, bool sliding) {
    const double fa = sliding ? a.dynamicFriction : a.staticFriction;
    const double fb = sliding ? b.dynamicFriction : b.staticFriction;
    // Only negative results are cut off; friction above 1 passes through unchanged.
    return std::max(0.0, combine(a.frictionCombine, b.frictionCombine, fa, fb));
}

double PhysicsMaterial::combined_bounciness(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return std::clamp(combine(a.bounceCombine, b.bounceCombine, a.bounciness, b.bounciness), 0.0, 1.0);
}

}  // namespace engine
