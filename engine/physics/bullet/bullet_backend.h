// BulletBackend: PhysicsBackend on Bullet's discrete dynamics world. Bodies are rigid bodies at
// their centre of mass (compound when they hold several shapes or an off-centre one); static
// colliders are fixed bodies; trigger volumes are collision objects without contact response that
// pair with nothing in the broadphase and are tested for true overlap after each step (OverlapTest); each
// vehicle is a BulletVehicle. Every table is keyed
// by a handle handed out in order, so steps never depend on where things sit in memory.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/bullet/bullet_shapes.h"
#include "engine/physics/bullet/bullet_vehicle.h"
#include "engine/physics/bullet/overlap_test.h"
#include "engine/physics/bullet/shape_tags.h"
#include "engine/physics/physics_backend.h"

namespace engine {

class BulletBackend final : public PhysicsBackend {
public:
    BulletBackend();
    BulletBackend(const BulletBackend&) = delete;
    BulletBackend& operator=(const BulletBackend&) = delete;
    ~BulletBackend() override;

    void set_gravity(const Vec3& gravity) override;

    BodyHandle add_body(const BodyDesc& body, const std::vector<ShapeDesc>& shapes) override;
    void remove_body(BodyHandle body) override;
    void set_body_shapes(BodyHandle body, const std::vector<ShapeDesc>& shapes) override;
    void set_body_settings(BodyHandle body, const BodySettings& settings) override;
    void teleport_body(BodyHandle body, const Vec3& position, const Quat& rotation, const Vec3& velocity,
                       const Vec3& angular_velocity) override;
    void move_kinematic(BodyHandle body, const Vec3& position, const Quat& rotation) override;
    void set_body_velocity(BodyHandle body, const Vec3& velocity, const Vec3& angular_velocity) override;
    void apply_force(BodyHandle body, ForceMode mode, const Vec3& force, const Vec3* at) override;
    void apply_torque(BodyHandle body, ForceMode mode, const Vec3& torque) override;
    void set_sleeping(BodyHandle body, bool sleeping) override;
    BodyState body_state(BodyHandle body) const override;

    StaticHandle add_static(const ShapeDesc& shape) override;
    void remove_static(StaticHandle id) override;
    void set_static_pose(StaticHandle id, const Vec3& position, const Quat& rotation) override;

    TriggerHandle add_trigger(const ShapeDesc& shape, BodyHandle body) override;
    void remove_trigger(TriggerHandle id) override;
    void set_trigger_pose(TriggerHandle id, const Vec3& position, const Quat& rotation) override;

    JointHandle add_joint(const JointDesc& joint) override;
    void remove_joint(JointHandle id) override;

    VehicleHandle add_vehicle(BodyHandle body, const std::vector<WheelDesc>& wheels) override;
    void remove_vehicle(VehicleHandle id) override;
    void set_wheel(VehicleHandle vehicle, int wheel, const WheelDesc& desc) override;
    void set_wheel_input(VehicleHandle vehicle, int wheel, const WheelInput& input) override;
    WheelState wheel_state(VehicleHandle vehicle, int wheel) const override;

    void step(double dt) override;
    void overlaps(std::vector<std::pair<int, int>>& out) override;
    void contacts(std::vector<ContactReport>& out) override;
    bool raycast(const Vec3& origin, const Vec3& direction, double max_distance, bool include_triggers,
                 const std::function<bool(int collider)>& accept, RayReport& hit) override;

private:
    struct Body {
        ObjectTag tag;
        btCollisionShape* shape = nullptr;  // the compound, or the one leaf when it sits at the centre
        std::unique_ptr<btCompoundShape> compound;
        std::vector<LeafShape> leaves;
        std::unique_ptr<btRigidBody> rb;
        BodySettings settings;
        VehicleHandle vehicle;
        btVector3 velocity_before{0, 0, 0};
        btVector3 spin_before{0, 0, 0};
        btVector3 center_before{0, 0, 0};
    };
    struct Static {
        ObjectTag tag;
        LeafShape leaf;
        std::unique_ptr<btRigidBody> rb;
    };
    struct Trigger {
        ObjectTag tag;
        LeafShape leaf;
        std::unique_ptr<btCollisionObject> object;
        btTransform local;  // in its body's frame, when it has one
    };
    struct Mover {
        const btCollisionObject* object;
        BodyHandle body;
        btVector3 min;
        btVector3 max;
    };
    struct Joint {
        std::unique_ptr<btTypedConstraint> constraint;
        BodyHandle body_a;
        BodyHandle body_b;
    };

    Body* body(BodyHandle id);
    const Body* body(BodyHandle id) const;
    void build_shapes(Body& b, const std::vector<ShapeDesc>& shapes);
    void configure(Body& b);
    void insert(Body& b);
    void wake_touching(const btCollisionObject& object);
    void place_triggers();
    btVector3 velocity_before(const btCollisionObject& object, const btVector3& point) const;

    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world;
    OverlapTest m_overlap{m_world};
    btVector3 m_gravity{0, -9.81f, 0};

    // Destroyed before the world parts above, in reverse: joints and vehicles before bodies.
    std::map<BodyHandle, std::unique_ptr<Body>> m_bodies;
    std::map<StaticHandle, std::unique_ptr<Static>> m_statics;
    std::map<TriggerHandle, std::unique_ptr<Trigger>> m_triggers;
    std::map<VehicleHandle, std::unique_ptr<BulletVehicle>> m_vehicles;
    std::map<JointHandle, Joint> m_joints;
    std::vector<Mover> m_movers;
    int m_next_id = 1;
    bool m_boxes_stale = false;
};

}  // namespace engine
