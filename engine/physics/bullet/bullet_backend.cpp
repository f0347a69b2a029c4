/*
 * Runs the physics on one Bullet world and answers in the engine's own types. Bodies, body-less
 * colliders, triggers, joints and vehicles live in maps under handles from one shared counter, and
 * Bullet's objects point back at tags stored in those entries. Callers make changes between steps;
 * step() saves the velocities of the bodies, simulates, then moves the triggers that ride on
 * bodies. overlaps() and contacts() read the result, so they belong after a step and before the
 * next. Removing or reshaping an object wakes its neighbours first, since a sleeping body would
 * not notice.
 */
#include "engine/physics/bullet/bullet_backend.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_factory.h"
#include "engine/physics/bullet/collision_groups.h"
#include "engine/physics/bullet/material_mixer.h"
#include "engine/physics/bullet/query_ray.h"

namespace engine {
namespace {

// Contact points closer than this count as touching for collision events.
constexpr btScalar kTouching = 0.001f;
// Below these, a body may fall asleep (Bullet's defaults let a slow slide stop).
constexpr btScalar kSleepSpeed = 0.1f;
constexpr btScalar kSleepSpin = 0.1f;

class AabbCollector final : public btBroadphaseAabbCallback {
public:
    explicit AabbCollector(std::vector<const btCollisionObject*>& out) : m_out(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        m_out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<const btCollisionObject*>& m_out;
};

// Bullet corrects a fifth of a joint's drift per step by default, which leaves a hitch centimetres
// apart at speed in a turn; joints correct most of it instead.
constexpr btScalar kJointErp = 0.8f;

// The fixed joint takes its correction axis by axis, three linear and three angular; the ball and
// the hinge take one value, with axis -1. At 0.8 a gap of 10 cm shrinks to about 2 cm after one
// step and 4 mm after two.
void stiffen(btTypedConstraint& c, JointKind kind) {
    if (kind == JointKind::Fixed) {
        for (int axis = 0; axis < 6; ++axis) c.setParam(BT_CONSTRAINT_STOP_ERP, kJointErp, axis);
        return;
    }
    c.setParam(BT_CONSTRAINT_ERP, kJointErp, -1);
}

constexpr double kCentred = 1e-9;

bool centred(const ShapeDesc& d) {
    return d.position.length() < kCentred && std::fabs(std::fabs(d.rotation.normalized().w) - 1) < kCentred;
}

// A body's mass spread as a unit cube, for one with nothing solid to measure.
btVector3 fallback_inertia(btScalar mass) { return btVector3(1, 1, 1) * (mass / 6); }

// Rebuilds the inertia in world axes as R * I * R transposed, from the inverse diagonal Bullet
// keeps. An inverse of 0 means the body cannot turn about that axis, and it stays 0 here to avoid
// the division.
btMatrix3x3 inertia_world(const btRigidBody& rb) {
    const btVector3& inv = rb.getInvInertiaDiagLocal();
    const btVector3 local(inv.x() ? 1 / inv.x() : 0, inv.y() ? 1 / inv.y() : 0, inv.z() ? 1 / inv.z() : 0);
    const btMatrix3x3& r = rb.getWorldTransform().getBasis();
    return r.scaled(local) * r.transpose();
}

}  // namespace

std::unique_ptr<PhysicsBackend> make_bullet_backend() { return std::make_unique<BulletBackend>(); }

BulletBackend::BulletBackend()
    : m_dispatcher(&m_config), m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_config) {
    // A box landing flat gets a whole face of contacts at once, not one corner that tips it.
    m_config.setPlaneConvexMultipointIterations();
    m_config.setConvexConvexMultipointIterations();
    install_material_mixer();
    m_world.setGravity(m_gravity);
    // A single friction direction lets cargo creep forward on a moving trailer.
    m_world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    // Sleeping and static objects keep their boxes; whatever moves them updates them.
    m_world.setForceUpdateAllAabbs(false);
}

// Takes things down in order of dependence: joints and vehicles refer to bodies, so they go first,
// and objects leave the world while their shapes still exist.
BulletBackend::~BulletBackend() {
    for (auto& [id, j] : m_joints) m_world.removeConstraint(j.constraint.get());
    m_joints.clear();
    m_vehicles.clear();
    for (auto& [id, t] : m_triggers) m_world.removeCollisionObject(t->object.get());
    for (auto& [id, s] : m_statics) m_world.removeRigidBody(s->rb.get());
    for (auto& [id, b] : m_bodies) m_world.removeRigidBody(b->rb.get());
}

// Bodies are set to ignore the world's gravity, so the new value has to reach each one through
// configure().
void BulletBackend::set_gravity(const Vec3& gravity) {
    m_gravity = to_bt(gravity);
    m_world.setGravity(m_gravity);
    for (auto& [id, b] : m_bodies) configure(*b);
}

// Null for an unknown handle, which the methods below treat as nothing to do. Bodies are held by
// pointer, so the tag address given to Bullet survives changes to the map.
BulletBackend::Body* BulletBackend::body(BodyHandle id) {
    auto it = m_bodies.find(id);
    return it == m_bodies.end() ? nullptr : it->second.get();
}

const BulletBackend::Body* BulletBackend::body(BodyHandle id) const {
    auto it = m_bodies.find(id);
    return it == m_bodies.end() ? nullptr : it->second.get();
}

// ---- bodies ----

void BulletBackend::build_shapes(Body& b, const std::vector<ShapeDesc>& shapes) {
    std::vector<LeafShape> leaves;
    for (const ShapeDesc& d : shapes) leaves.push_back(make_leaf(d));
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (shapes.size() == 1 && centred(shapes[0])) {
        // One shape at the centre of mass needs no compound around it, and pairs of plain shapes
        // collide through Bullet's cheaper direct algorithms.
        shape = leaves[0].shape.get();
    } else {
        compound = std::make_unique<btCompoundShape>();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            compound->addChildShape(to_bt(shapes[i].position, shapes[i].rotation), leaves[i].shape.get());
        }
        shape = compound.get();
    }
    // Bullet does not own shapes, so the body is switched to the new one before the assignments
    // below free the old compound and leaves. On the first call there is no rb yet; add_body()
    // hands b.shape to its constructor.
    if (b.rb) b.rb->setCollisionShape(shape);
    b.shape = shape;
    b.compound = std::move(compound);
    b.leaves = std::move(leaves);
}

// Writes b.settings to the Bullet body and can be run again after a change. The shapes must be
// built by then, as the inertia comes from them. For a body about to enter the world it must run
// before insert(), because adding looks at the static and gravity flags set here.
void BulletBackend::configure(Body& b) {
    const BodySettings& s = b.settings;
    btRigidBody& rb = *b.rb;
    int flags = rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (s.kinematic) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Mass 0 means immovable to Bullet and also sets its static flag; setMassProps with a real
        // mass in the other branch clears that flag again.
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        const btScalar mass = btScalar(s.mass);
        btVector3 inertia = fallback_inertia(mass);
        // Bullet takes a compound's inertia from its bounding box. Without leaves there is nothing
        // to measure, so the unit cube's value stays.
        if (!b.leaves.empty()) b.shape->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
    }
    // setMassProps changes only the inertia in the body's own axes; without this call a torque
    // impulse before the next step would use the old world tensor.
    rb.updateInertiaTensor();
    rb.setDamping(btScalar(s.linear_damping), btScalar(s.angular_damping));
    rb.setLinearFactor(to_bt(s.linear_factor));
    rb.setAngularFactor(to_bt(s.angular_factor));
    // Each body keeps its own gravity so useGravity survives a change of the world's.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(s.use_gravity ? m_gravity : btVector3(0, 0, 0));
}

void BulletBackend::insert(Body& b) {
    btRigidBody& rb = *b.rb;
    if (b.settings.kinematic) {
        m_world.addRigidBody(&rb, bullet_groups::kKinematic, bullet_groups::kKinematicMask);
        // Awake, or Bullet never measures how fast it is moved.
        rb.forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    m_world.addRigidBody(&rb, bullet_groups::kDynamic, bullet_groups::kDynamicMask);
    // The plain setter cannot leave DISABLE_DEACTIVATION, the state of a body that was kinematic
    // until now, so the state is forced. A body with a vehicle is kept from falling asleep.
    rb.forceActivationState(b.vehicle.valid() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rb.activate(true);
}

BodyHandle BulletBackend::add_body(const BodyDesc& d, const std::vector<ShapeDesc>& shapes) {
    const BodyHandle id(m_next_id++);
    auto b = std::make_unique<Body>();
    b->tag = {ObjectKind::Body, id};
    b->settings = d.settings;
    build_shapes(*b, shapes);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b->shape);
    b->rb = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *b->rb;
    rb.setUserPointer(&b->tag);
    rb.setWorldTransform(to_bt(d.position, d.rotation));
    // Bullet measures a kinematic body's velocity against this pose, so it must match the start,
    // or the first step would see a jump from the origin.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.setSleepingThresholds(kSleepSpeed, kSleepSpin);
    configure(*b);
    insert(*b);
    if (!d.settings.kinematic) {
        rb.setLinearVelocity(to_bt(d.velocity));
        rb.setAngularVelocity(to_bt(d.angular_velocity));
    }
    m_bodies.emplace(id, std::move(b));
    return id;
}

// Whatever hangs on the body goes with it: joints at either end, its vehicle and its triggers.
// Their handles are unknown from then on, and removing them later does nothing.
void BulletBackend::remove_body(BodyHandle id) {
    Body* b = body(id);
    if (!b) return;
    for (auto it = m_joints.begin(); it != m_joints.end();) {
        if (it->second.body_a != id && it->second.body_b != id) {
            ++it;
            continue;
        }
        m_world.removeConstraint(it->second.constraint.get());
        it = m_joints.erase(it);
    }
    if (b->vehicle.valid()) m_vehicles.erase(b->vehicle);
    for (auto it = m_triggers.begin(); it != m_triggers.end();) {
        if (it->second->tag.body != id) {
            ++it;
            continue;
        }
        m_world.removeCollisionObject(it->second->object.get());
        it = m_triggers.erase(it);
    }
    // Must come before the removal, which drops the contact pairs that wake_touching() searches.
    wake_touching(*b->rb);
    m_world.removeRigidBody(b->rb.get());
    m_bodies.erase(id);
}

// Swaps only the shapes; the body keeps its pose, velocity and joints, and configure() works out
// the new inertia.
void BulletBackend::set_body_shapes(BodyHandle id, const std::vector<ShapeDesc>& shapes) {
    Body* b = body(id);
    if (!b) return;
    // Out of the world and back, so no pair keeps a collision algorithm for the old shapes.
    wake_touching(*b->rb);
    m_world.removeRigidBody(b->rb.get());
    build_shapes(*b, shapes);
    configure(*b);
    insert(*b);
}

void BulletBackend::set_body_settings(BodyHandle id, const BodySettings& settings) {
    Body* b = body(id);
    if (!b) return;
    btRigidBody& rb = *b->rb;
    // Bullet settles the collision group and its list of moving bodies when a body is added, so a
    // change between kinematic and dynamic needs it taken out and put back.
    const bool switched = settings.kinematic != b->settings.kinematic;
    if (switched) {
        wake_touching(rb);
        m_world.removeRigidBody(&rb);
    }
    b->settings = settings;
    configure(*b);
    // Velocity is not carried over from one mode to the other; the body starts at rest in its
    // present pose.
    if (switched) {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        insert(*b);
    } else if (!settings.kinematic) {
        rb.activate(true);
    }
    if (b->vehicle.valid()) m_vehicles.at(b->vehicle)->retune();
}

void BulletBackend::teleport_body(BodyHandle id, const Vec3& position, const Quat& rotation, const Vec3& velocity,
                                  const Vec3& angular_velocity) {
    Body* b = body(id);
    if (!b) return;
    btRigidBody& rb = *b->rb;
    const btTransform t = to_bt(position, rotation);
    // For a kinematic body this call keeps the old pose as the interpolation pose, so the line
    // that overwrites it has to come after.
    rb.setCenterOfMassTransform(t);
    // Also for a kinematic body: a teleport is no motion to push others with.
    rb.setInterpolationWorldTransform(t);
    if (!b->settings.kinematic) {
        rb.setLinearVelocity(to_bt(velocity));
        rb.setAngularVelocity(to_bt(angular_velocity));
        rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
        rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
        rb.activate(true);
    }
    // Refreshed at once, so that a ray cast before the next step finds the body at its new place.
    m_world.updateSingleAabb(&rb);
    if (b->vehicle.valid()) m_vehicles.at(b->vehicle)->release();
}

void BulletBackend::move_kinematic(BodyHandle id, const Vec3& position, const Quat& rotation) {
    Body* b = body(id);
    if (!b || !b->settings.kinematic) return;
    // Bullet turns the change from the last step's pose into the body's velocity.
    b->rb->setWorldTransform(to_bt(position, rotation));
}

void BulletBackend::set_body_velocity(BodyHandle id, const Vec3& velocity, const Vec3& angular_velocity) {
    Body* b = body(id);
    if (!b || b->settings.kinematic) return;
    b->rb->setLinearVelocity(to_bt(velocity));
    b->rb->setAngularVelocity(to_bt(angular_velocity));
    b->rb->activate(true);
}

// Bullet knows only force and impulse, so the two modes that ignore mass are multiplied by it: a
// velocity change of 3 m/s on 2000 kg is an impulse of 6000 N s. Forces act over the next step,
// impulses at once. The point at is in the world; null means the centre of mass, which gives no
// spin.
void BulletBackend::apply_force(BodyHandle id, ForceMode mode, const Vec3& force, const Vec3* at) {
    Body* b = body(id);
    if (!b || b->settings.kinematic) return;
    btRigidBody& rb = *b->rb;
    btVector3 f = to_bt(force);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= btScalar(b->settings.mass);
    const btVector3 arm = at ? to_bt(*at) - rb.getCenterOfMassPosition() : btVector3(0, 0, 0);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        rb.applyForce(f, arm);
    } else {
        rb.applyImpulse(f, arm);
    }
    rb.activate(true);
}

void BulletBackend::apply_torque(BodyHandle id, ForceMode mode, const Vec3& torque) {
    Body* b = body(id);
    if (!b || b->settings.kinematic) return;
    btRigidBody& rb = *b->rb;
    btVector3 t = to_bt(torque);
    // The angular counterpart of scaling by mass: torque is inertia times angular acceleration, so
    // the wanted change comes out whatever the body's shape.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) t = inertia_world(rb) * t;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        rb.applyTorque(t);
    } else {
        rb.applyTorqueImpulse(t);
    }
    rb.activate(true);
}

void BulletBackend::set_sleeping(BodyHandle id, bool sleeping) {
    Body* b = body(id);
    // Kinematic bodies and bodies with a vehicle are held in DISABLE_DEACTIVATION, which
    // setActivationState would not replace.
    if (!b || b->settings.kinematic || b->vehicle.valid()) return;
    btRigidBody& rb = *b->rb;
    if (!sleeping) {
        rb.activate(true);
        return;
    }
    // A sleeping body keeps its stored velocity and would carry on with it when woken, so it is
    // cleared first.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setActivationState(ISLAND_SLEEPING);
}

BodyState BulletBackend::body_state(BodyHandle id) const {
    const Body* b = body(id);
    if (!b) return {};
    const btRigidBody& rb = *b->rb;
    const btTransform& t = rb.getCenterOfMassTransform();
    return {to_vec(t.getOrigin()), to_quat(t.getRotation()), to_vec(rb.getLinearVelocity()),
            to_vec(rb.getAngularVelocity()), rb.getActivationState() == ISLAND_SLEEPING};
}

// Searches the contact pairs for those with object and wakes the other side. Pairs exist as soon
// as boxes overlap, so near neighbours are woken too, while activate() without force leaves static
// and kinematic objects alone. The cost grows with the number of pairs in the world.
void BulletBackend::wake_touching(const btCollisionObject& object) {
    for (int i = 0; i < m_dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = m_dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a == &object) const_cast<btCollisionObject*>(b)->activate();
        if (b == &object) const_cast<btCollisionObject*>(a)->activate();
    }
}

// ---- colliders without a body ----

StaticHandle BulletBackend::add_static(const ShapeDesc& shape) {
    const StaticHandle id(m_next_id++);
    auto s = std::make_unique<Static>();
    s->tag = {ObjectKind::Static, BodyHandle()};
    s->leaf = make_leaf(shape);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s->leaf.shape.get());
    s->rb = std::make_unique<btRigidBody>(info);
    s->rb->setUserPointer(&s->tag);
    s->rb->setWorldTransform(to_bt(shape.position, shape.rotation));
    s->rb->setCollisionFlags(s->rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    m_world.addRigidBody(s->rb.get(), bullet_groups::kStatic, bullet_groups::kStaticMask);
    m_statics.emplace(id, std::move(s));
    return id;
}

void BulletBackend::remove_static(StaticHandle id) {
    auto it = m_statics.find(id);
    if (it == m_statics.end()) return;
    // Whatever rested on it must notice it is gone.
    wake_touching(*it->second->rb);
    m_world.removeRigidBody(it->second->rb.get());
    m_statics.erase(it);
}

void BulletBackend::set_static_pose(StaticHandle id, const Vec3& position, const Quat& rotation) {
    auto it = m_statics.find(id);
    if (it == m_statics.end()) return;
    btRigidBody& rb = *it->second->rb;
    rb.setWorldTransform(to_bt(position, rotation));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    m_world.updateSingleAabb(&rb);
    // Wakes what touched it at the old pose, as the pairs are still those of the last step.
    wake_touching(rb);
}

TriggerHandle BulletBackend::add_trigger(const ShapeDesc& shape, BodyHandle body_id) {
    const TriggerHandle id(m_next_id++);
    auto t = std::make_unique<Trigger>();
    const Body* b = body(body_id);
    // An unknown body leaves the trigger fixed in the world, with the shape's pose read as a world
    // pose.
    t->tag = {ObjectKind::Trigger, b ? body_id : BodyHandle()};
    t->leaf = make_leaf(shape);
    t->local = to_bt(shape.position, shape.rotation);
    t->object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *t->object;
    o.setCollisionShape(t->leaf.shape.get());
    o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o.setUserPointer(&t->tag);
    o.setWorldTransform(b ? b->rb->getCenterOfMassTransform() * t->local : t->local);
    m_world.addCollisionObject(&o, bullet_groups::kTrigger, bullet_groups::kVolumeMask);
    m_triggers.emplace(id, std::move(t));
    return id;
}

void BulletBackend::remove_trigger(TriggerHandle id) {
    auto it = m_triggers.find(id);
    if (it == m_triggers.end()) return;
    m_world.removeCollisionObject(it->second->object.get());
    m_triggers.erase(it);
}

void BulletBackend::set_trigger_pose(TriggerHandle id, const Vec3& position, const Quat& rotation) {
    auto it = m_triggers.find(id);
    if (it == m_triggers.end() || it->second->tag.body.valid()) return;
    it->second->local = to_bt(position, rotation);
    it->second->object->setWorldTransform(it->second->local);
    m_world.updateSingleAabb(it->second->object.get());
}

// Carries triggers along with their bodies: the world pose is the body's pose times the local one
// stored by add_trigger(). Broadphase boxes are not touched, as overlaps() works out a trigger's
// box from its pose.
void BulletBackend::place_triggers() {
    for (auto& [id, t] : m_triggers) {
        const Body* b = body(t->tag.body);
        if (b) t->object->setWorldTransform(b->rb->getCenterOfMassTransform() * t->local);
    }
}

// ---- joints and vehicles ----

JointHandle BulletBackend::add_joint(const JointDesc& d) {
    Body* a = body(d.body_a);
    Body* b = body(d.body_b);
    // Body A must exist. An invalid body_b stands for the world, but a valid handle to a body that
    // is gone gives an invalid joint.
    if (!a || (d.body_b.valid() && !b)) return JointHandle();
    btRigidBody& ra = *a->rb;
    btRigidBody& rb = b ? *b->rb : btTypedConstraint::getFixedBody();
    const btVector3 pa = to_bt(d.pivot_a);
    const btVector3 pb = to_bt(d.pivot_b);
    std::unique_ptr<btTypedConstraint> c;
    switch (d.kind) {
        case JointKind::Ball: c = std::make_unique<btPoint2PointConstraint>(ra, rb, pa, pb); break;
        case JointKind::Fixed:
            // A's frame is unturned and B's holds A's orientation as B sees it, so the joint's
            // rest is the pose the bodies had when frame_b was taken.
            c = std::make_unique<btFixedConstraint>(ra, rb, btTransform(btQuaternion::getIdentity(), pa),
                                                    btTransform(to_bt(d.frame_b), pb));
            break;
        case JointKind::Hinge: {
            // Frames whose z is the axis, matching in the world when made, so angles count from there.
            btVector3 axis = to_bt(d.axis_a).normalized();
            // p and q are unit vectors square to the axis and to each other, and the basis holds
            // p, q and axis as columns. Multiplying by frame_b gives the same directions in B's
            // axes, so the hinge starts at angle 0 and an upper limit of 0.5 allows about 29
            // degrees from there.
            btVector3 p, q;
            btPlaneSpace1(axis, p, q);
            const btMatrix3x3 basis(p.x(), q.x(), axis.x(), p.y(), q.y(), axis.y(), p.z(), q.z(), axis.z());
            const btTransform fa(basis, pa);
            const btTransform fb(btMatrix3x3(to_bt(d.frame_b)) * basis, pb);
            auto hinge = std::make_unique<btHingeConstraint>(ra, rb, fa, fb);
            if (d.use_limits) hinge->setLimit(btScalar(d.lower), btScalar(d.upper));
            c = std::move(hinge);
            break;
        }
    }
    stiffen(*c, d.kind);
    // The second argument switches off collisions between the joined bodies, hence the negation.
    m_world.addConstraint(c.get(), !d.collide_connected);
    ra.activate(true);
    const JointHandle id(m_next_id++);
    m_joints.emplace(id, Joint{std::move(c), d.body_a, d.body_b});
    return id;
}

void BulletBackend::remove_joint(JointHandle id) {
    auto it = m_joints.find(id);
    if (it == m_joints.end()) return;
    m_world.removeConstraint(it->second.constraint.get());
    m_joints.erase(it);
}

VehicleHandle BulletBackend::add_vehicle(BodyHandle body_id, const std::vector<WheelDesc>& wheels) {
    Body* b = body(body_id);
    if (!b) return VehicleHandle();
    // A body has one vehicle at a time: the earlier one is dropped and its handle is no longer
    // known.
    if (b->vehicle.valid()) m_vehicles.erase(b->vehicle);
    const VehicleHandle id(m_next_id++);
    m_vehicles.emplace(id, BulletVehicle::create(m_world, *b->rb, body_id, wheels));
    b->vehicle = id;
    return id;
}

void BulletBackend::remove_vehicle(VehicleHandle id) {
    auto it = m_vehicles.find(id);
    if (it == m_vehicles.end()) return;
    // The body's handle must be cleared, or a later set_body_settings() or teleport_body() would
    // throw from m_vehicles.at().
    for (auto& [bid, b] : m_bodies) {
        if (b->vehicle == id) b->vehicle = VehicleHandle();
    }
    m_vehicles.erase(it);
}

void BulletBackend::set_wheel(VehicleHandle vehicle, int wheel, const WheelDesc& desc) {
    auto it = m_vehicles.find(vehicle);
    if (it != m_vehicles.end()) it->second->set_wheel(wheel, desc);
}

void BulletBackend::set_wheel_input(VehicleHandle vehicle, int wheel, const WheelInput& input) {
    auto it = m_vehicles.find(vehicle);
    if (it != m_vehicles.end()) it->second->set_input(wheel, input);
}

WheelState BulletBackend::wheel_state(VehicleHandle vehicle, int wheel) const {
    auto it = m_vehicles.find(vehicle);
    return it == m_vehicles.end() ? WheelState{} : it->second->state(wheel);
}

// ---- stepping and what it found ----

void BulletBackend::step(double dt) {
    // The solver overwrites these velocities, and contacts() needs them as they were before the
    // impact.
    for (auto& [id, b] : m_bodies) {
        b->velocity_before = b->rb->getLinearVelocity();
        b->spin_before = b->rb->getAngularVelocity();
        b->center_before = b->rb->getCenterOfMassPosition();
    }
    for (auto& [id, v] : m_vehicles) v->before_step(dt);
    // One fixed step of exactly dt: Bullet neither splits it nor carries time over.
    m_world.stepSimulation(btScalar(dt), 1, btScalar(dt));
    for (auto& [id, v] : m_vehicles) v->after_step(dt);
    place_triggers();
    // Bullet refreshes the boxes of moved objects at the start of the next step; a ray cast
    // before that refreshes them itself.
    m_boxes_stale = true;
}

// Tests each trigger against whatever moves and, if it rides on a body, against the static
// colliders too. Boxes are compared first, so that the exact test runs only for pairs that can
// meet.
void BulletBackend::overlaps(std::vector<std::pair<int, int>>& out) {
    out.clear();
    // Whatever moves, with its box where the step left it: bodies, their trigger volumes and wheels.
    m_movers.clear();
    auto add_mover = [this](const btCollisionObject& o, BodyHandle body) {
        Mover m{&o, body, {}, {}};
        o.getCollisionShape()->getAabb(o.getWorldTransform(), m.min, m.max);
        m_movers.push_back(m);
    };
    for (auto& [id, b] : m_bodies) add_mover(*b->rb, id);
    for (auto& [id, t] : m_triggers) {
        // Triggers fixed in the world are left out of the movers, so two of them are never tested
        // against each other.
        if (t->tag.body.valid()) add_mover(*t->object, t->tag.body);
    }
    for (auto& [id, v] : m_vehicles) {
        for (const btCollisionObject* sensor : v->sensors()) add_mover(*sensor, v->body());
    }
    std::vector<const btCollisionObject*> statics;
    for (auto& entry : m_triggers) {
        const Trigger& t = *entry.second;
        btCollisionObject& volume = *t.object;
        btVector3 min, max;
        volume.getCollisionShape()->getAabb(volume.getWorldTransform(), min, max);
        const BodyHandle body = t.tag.body;
        const int id = t.leaf.tag->collider;
        auto probe = [&](const btCollisionObject& other) { m_overlap.test(volume, id, min, max, other, out); };
        for (const Mover& m : m_movers) {
            // A body's own parts never pair.
            if (m.object == &volume || (body.valid() && m.body == body)) continue;
            if (boxes_meet(min, max, m.min, m.max)) probe(*m.object);
        }
        // A static trigger meets only what moves; one on a body also meets the static colliders,
        // whose boxes in the broadphase never go stale.
        if (!body.valid()) continue;
        statics.clear();
        AabbCollector collect(statics);
        m_broadphase.aabbTest(min, max, collect);
        for (const btCollisionObject* other : statics) {
            const auto* tag = static_cast<const ObjectTag*>(other->getUserPointer());
            if (tag && !tag->body.valid() && other != &volume) probe(*other);
        }
    }
}

// Velocity of the body at point as the last step began: linear velocity plus spin crossed with the
// arm from the centre. A spin of 2 rad/s about y adds 2 m/s along -z at a point 1 m along x.
// Objects without a body count as at rest.
btVector3 BulletBackend::velocity_before(const btCollisionObject& object, const btVector3& point) const {
    const auto* tag = static_cast<const ObjectTag*>(object.getUserPointer());
    const Body* b = tag ? body(tag->body) : nullptr;
    if (!b) return btVector3(0, 0, 0);
    return b->velocity_before + b->spin_before.cross(point - b->center_before);
}

void BulletBackend::contacts(std::vector<ContactReport>& out) {
    out.clear();
    for (int i = 0; i < m_dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = m_dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& a = *m->getBody0();
        const btCollisionObject& b = *m->getBody1();
        // There is one report per contact point, so a box lying on a face can give several for one
        // pair. A point 3 mm apart is skipped if it had no impulse and reported if it had one.
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // A fast body is stopped by a contact just short of touching: that is its impact.
            if (p.getDistance() > kTouching && p.getAppliedImpulse() <= 0) continue;
            // In a compound the index picks the child that was hit, so the report names a collider
            // and not the whole body.
            const ShapeTag* ta = leaf_tag(a, p.m_index0);
            const ShapeTag* tb = leaf_tag(b, p.m_index1);
            if (!ta || !tb) continue;
            const btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5);
            // Bullet's normal on B points towards A, as ContactReport wants, so along it the
            // relative velocity is negative for bodies that are closing.
            out.push_back({ta->collider, tb->collider, to_vec(point), to_vec(p.m_normalWorldOnB),
                           to_vec(velocity_before(a, point) - velocity_before(b, point))});
        }
    }
}

// direction should have unit length, because the distance is the hit fraction times max_distance:
// 0.2 of 50 m is 10 m. hit is left untouched on a miss.
bool BulletBackend::raycast(const Vec3& origin, const Vec3& direction, double max_distance, bool include_triggers,
                            const std::function<bool(int collider)>& accept, RayReport& hit) {
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + direction * max_distance);
    // Only the first ray after a step pays for this refresh.
    if (m_boxes_stale) m_world.updateAabbs();
    m_boxes_stale = false;
    const int mask = bullet_groups::kSolids | (include_triggers ? bullet_groups::kTrigger : 0);
    QueryRay ray(from, to, mask, accept);
    m_world.rayTest(from, to, ray);
    if (!ray.hasHit() || ray.collider() < 0) return false;
    hit = {ray.collider(), to_vec(ray.m_hitPointWorld), to_vec(ray.m_hitNormalWorld.normalized()),
           ray.m_closestHitFraction * max_distance};
    return true;
}

}  // namespace engine
