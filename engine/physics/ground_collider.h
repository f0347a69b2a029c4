// GroundCollider: an endless flat ground through the object's position (plus center), facing the
// object's up. Static only: it is ignored under a Rigidbody. A plane rather than a huge box, since
// wheel rays can miss the top of a huge box by centimetres and flicker in and out of contact.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class GroundCollider final : public Collider {
    CONVOY_COMPONENT(GroundCollider)

private:
    bool describe(ShapeDesc& out, const Vec3& scale) const override;
};

}  // namespace engine
