// OverlapProbe: a contact test between one trigger volume and one other object, collecting the
// pairs (lower id first) of the trigger with each leaf of the other that it truly overlaps.
// The broadphase only says their boxes meet; this says their shapes do.
#pragma once

#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {

class OverlapProbe final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapProbe(const btCollisionObject& trigger, int trigger_id, std::vector<std::pair<int, int>>& out)
        : m_trigger(trigger), m_id(trigger_id), m_out(out) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int part_a, int index_a,
                             const btCollisionObjectWrapper* b, int part_b, int index_b) override;

private:
    const btCollisionObject& m_trigger;
    int m_id;
    std::vector<std::pair<int, int>>& m_out;
};

}  // namespace engine
