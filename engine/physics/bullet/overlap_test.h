// OverlapTest: whether one trigger volume truly overlaps another collision object, leaf by leaf.
// A trigger needs a yes or a no, not contact points. Bullet's shapes are their cores rounded by a
// margin; for boxes and spheres, which most triggers and bodies are, the answer is settled
// exactly and cheaply: boxes whose full extents a separating axis parts are apart, boxes whose
// cores overlap on every axis meet, a sphere is measured against a box's core or another
// sphere's centre. Only what falls within a millimetre of either bound, and every other kind of
// shape, goes through Bullet's contact test (OverlapProbe), as all of them once did.
#pragma once

#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {

// Whether two world boxes (min, max corners) meet, edges included.
bool boxes_meet(const btVector3& min_a, const btVector3& max_a, const btVector3& min_b, const btVector3& max_b);

class OverlapTest {
public:
    explicit OverlapTest(btCollisionWorld& world) : m_world(world) {}

    // Adds (lower id, higher id) for each leaf of `other` that the trigger (one leaf, id) overlaps;
    // min and max are the trigger's box in the world.
    void test(const btCollisionObject& trigger, int trigger_id, const btVector3& min, const btVector3& max,
              const btCollisionObject& other, std::vector<std::pair<int, int>>& out);

    enum class Verdict { Apart, Overlap, Unsure };
    // The verdict for two leaves at their world poses; Unsure when only a contact test can say.
    static Verdict settle(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                          const btTransform& tb);

    struct Leaf {
        const btCollisionShape* shape;
        btTransform pose;
        int collider;
    };

private:
    void contact_test(const btCollisionObject& trigger, int trigger_id, const btCollisionObject& other,
                      std::vector<std::pair<int, int>>& out);

    btCollisionWorld& m_world;
    std::vector<Leaf> m_leaves;  // kept between calls, so a test allocates nothing
    std::vector<int> m_hits;
};

}  // namespace engine
