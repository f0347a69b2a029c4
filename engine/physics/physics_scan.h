// PhysicsScan: one walk over the live scenes, in scene order, finding what the physics world should
// hold: every enabled Rigidbody on an active object with the colliders and wheels it carries, the
// static colliders, the joints, and which objects hold a Rigidbody. PhysicsSystem runs it only
// after something appeared, vanished or was switched on or off.
#pragma once

#include <utility>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;
class World;

struct ScanCollider {
    Collider* collider;
    int order;  // scene order of its object
};

struct ScanBody {
    Rigidbody* rigidbody;
    int order;
    std::vector<ScanCollider> colliders;  // scene order
};

// An object holding a Rigidbody; rigidbody is nullptr while that Rigidbody is switched off,
// which takes the colliders it carries out of the simulation.
struct ScanHolder {
    const GameObject* object;
    const Rigidbody* rigidbody;
};

class PhysicsScan {
public:
    explicit PhysicsScan(World& world);

    const std::vector<ScanBody>& bodies() const { return m_bodies; }
    const std::vector<ScanCollider>& statics() const { return m_statics; }
    const std::vector<Joint*>& joints() const { return m_joints; }
    // Sorted by object address, for lookups only.
    std::vector<ScanHolder> take_holders() { return std::move(m_holders); }

private:
    static constexpr int kNoOwner = -1;
    static constexpr int kOwnerOff = -2;

    void visit(GameObject& object, int owner);
    void add_collider(Collider& collider, int owner, int order);

    std::vector<ScanBody> m_bodies;
    std::vector<ScanCollider> m_statics;
    std::vector<Joint*> m_joints;
    std::vector<ScanHolder> m_holders;
    int m_order = 0;
};

}  // namespace engine
