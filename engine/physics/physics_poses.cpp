/*
 * Computes a body's centre-of-mass frame, a change key over a parent chain, and the pose a body
 * record is compared against later.
 */
#include "engine/physics/physics_poses.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/rigidbody.h"

namespace engine {

BodyFrame body_frame(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    const Quat r = t.rotation();
    return {t.position() + r * rb.centerOfMass, r};
}

std::uint64_t chain_key(const GameObject& from, const GameObject* stop) {
    std::uint64_t versions = 0;
    std::uint64_t path = 0xcbf29ce484222325ull;
    for (const GameObject* o = &from; o && o != stop; o = o->parent()) {
        versions += o->transform().version();
        // Multiplying after each address makes the order count, so reparenting changes the key
        // even when the versions add up to the same sum.
        path = (path ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(o))) * 0x100000001b3ull;
    }
    return versions * 0x9e3779b97f4a7c15ull ^ path;
}

void remember_pose(BodyRecord& b) {
    const Transform& t = b.rigidbody->transform();
    b.key = chain_key(t.game_object(), nullptr);
    b.position = t.position();
    b.rotation = t.rotation();
}

}  // namespace engine
