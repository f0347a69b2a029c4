/*
 * Builds the peer workload directly on Bullet's classes, drives it through its frames and returns
 * what happened along with the wall time taken. BareWorld's constructor lays out the whole scene;
 * drive() then sets the driver's inputs once a frame, runs as many fixed steps as the banked time
 * allows, and reads the triggers after each step. Bullet holds plain pointers to the shapes,
 * motion states, bodies and raycasters, so BareWorld owns them all, and its destructor takes them
 * out of the world before they are freed.
 */
#include "bare_bullet_run.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

namespace peer {
namespace {

// The chassis alone pairs with the trigger volumes, and wheel rays never see them.
constexpr int kChassisGroup = 1 << 6;
// Bullet's built-in filter groups use bits 0 to 5, so bits 6 and 7 are free for these two groups.
constexpr int kTriggerGroup = 1 << 7;
// AllFilter has every bit set; clearing bit 7 leaves the rays able to hit everything but the
// triggers.
constexpr int kRayMask = btBroadphaseProxy::AllFilter & ~kTriggerGroup;

// Workload values are doubles; btScalar is a float unless Bullet is built for double precision, so
// this may round.
btVector3 bt(const V3& v) { return btVector3(btScalar(v.x), btScalar(v.y), btScalar(v.z)); }
V3 v3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Wheel rays that skip their own chassis (the hard points sit on its bottom face) and the triggers.
class ChassisRaycaster final : public btVehicleRaycaster {
public:
    ChassisRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis) : m_world(world), m_chassis(chassis) {}

    // Reports the nearest hit to the vehicle; null means the wheel hangs in the air. Only the
    // nearest object counts: if it is not a rigid body or has no contact response, the result is a
    // miss, and the ray does not look behind it.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Ray final : btCollisionWorld::ClosestRayResultCallback {
            Ray(const btVector3& a, const btVector3& b, const btCollisionObject& skip)
                : ClosestRayResultCallback(a, b), skip(skip) {
                m_collisionFilterMask = kRayMask;
            }
            // The own chassis is dropped here, before its shape is tested, so it can never become
            // the closest hit and hide the ground. The base call still applies the group and mask
            // test.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != &skip && ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject& skip;
        } ray(from, to, m_chassis);
        m_world.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        const btRigidBody* body = btRigidBody::upcast(ray.m_collisionObject);
        if (!body || !body->hasContactResponse()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        // The fraction runs from 0 at from to 1 at to, so a hit 0.3 m down a 1.2 m ray gives 0.25;
        // the vehicle works out its suspension length from it.
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }

private:
    btDynamicsWorld& m_world;
    const btCollisionObject& m_chassis;
};

// A ghost volume and whether the chassis was in it after the last step. As inside starts false, a
// chassis that begins within the volume counts as an enter on the first step.
struct Trigger {
    std::unique_ptr<btPairCachingGhostObject> ghost;
    bool inside = false;
};

class BareWorld {
public:
    explicit BareWorld(const Workload& w);
    ~BareWorld();
    Figures drive();

private:
    // A group of 0 leaves the choice of group and mask to Bullet; any other value is used together
    // with mask.
    btRigidBody& add_body(const btTransform& pose, btCollisionShape& shape, double mass, int flags = 0, int group = 0,
                          int mask = 0);
    btBoxShape& box(const V3& half);
    std::unique_ptr<btRaycastVehicle> vehicle(btRigidBody& chassis, const std::vector<Wheel>& wheels,
                                              const Suspension& s);
    void add_trigger(const Box& b);
    bool chassis_inside(btPairCachingGhostObject& ghost);
    void count_triggers(Figures& f);
    void set_driver(double t);
    void move_patrols(double t);

    // Held by reference and read throughout the drive, so the workload must outlive this object.
    const Workload& m_w;
    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher{&m_config};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_config};
    btGhostPairCallback m_ghost_pairs;
    // Members are destroyed in reverse order, so the vehicles and the hitch go before the bodies,
    // and the bodies before the motion states and shapes they point to.
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btMotionState>> m_states;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
    std::vector<std::unique_ptr<btVehicleRaycaster>> m_rays;
    std::unique_ptr<btRaycastVehicle> m_truck_vehicle;
    std::unique_ptr<btRaycastVehicle> m_trailer_vehicle;
    std::unique_ptr<btPoint2PointConstraint> m_hitch;
    std::vector<Trigger> m_triggers;
    // These pointers, like m_cargo, m_truck and m_trailer, only refer to bodies owned by m_bodies.
    std::vector<btRigidBody*> m_patrols;
    std::vector<btRigidBody*> m_cargo;
    btRigidBody* m_truck = nullptr;
    btRigidBody* m_trailer = nullptr;
};

BareWorld::BareWorld(const Workload& w) : m_w(w) {
    // Without this callback Bullet does not fill the ghosts' overlap lists, and chassis_inside()
    // would find nothing.
    m_broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&m_ghost_pairs);
    m_world.setGravity(btVector3(0, btScalar(-w.gravity), 0));
    if (w.solver_2_friction) m_world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;

    const Box& g = w.ground;
    btCollisionShape* ground = nullptr;
    btTransform ground_pose(btQuaternion::getIdentity(), bt(g.centre));
    if (w.ground_plane) {
        // The plane lies at the top of the ground box: a centre at y = -0.5 with a half height of
        // 0.5 gives 0. The constant already holds the height, so the body's pose moves to the
        // origin, or the height would count twice.
        m_shapes.push_back(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), btScalar(g.centre.y + g.half.y)));
        ground = m_shapes.back().get();
        ground_pose.setOrigin(btVector3(0, 0, 0));
    } else {
        ground = &box(g.half);
    }
    add_body(ground_pose, *ground, 0).setFriction(btScalar(w.ground_friction));

    const btTransform truck_pose(btQuaternion::getIdentity(), bt(w.truck_centre));
    // The chassis keeps the default group, so it meets everything else as usual, and adds its own
    // bit, which the triggers' mask looks for. Trailer and cargo lack that bit and cannot set off
    // a trigger.
    m_truck = &add_body(truck_pose, box(w.truck_half), w.truck_mass, 0, btBroadphaseProxy::DefaultFilter | kChassisGroup,
                        btBroadphaseProxy::AllFilter);
    const btTransform trailer_pose(btQuaternion::getIdentity(), bt(w.trailer_centre));
    m_trailer = &add_body(trailer_pose, box(w.trailer_half), w.trailer_mass);
    m_trailer->setFriction(btScalar(w.trailer_friction));
    for (btRigidBody* b : {m_truck, m_trailer}) {
        b->setDamping(btScalar(w.linear_damping), btScalar(w.angular_damping));
        // Keeps both bodies awake while they stand still, so that a later throttle acts at once.
        // The sleeping thresholds from add_body() therefore have no effect on them.
        b->setActivationState(DISABLE_DEACTIVATION);
    }
    m_truck_vehicle = vehicle(*m_truck, w.truck_wheels, w.truck_susp);
    m_trailer_vehicle = vehicle(*m_trailer, w.trailer_wheels, w.trailer_susp);
    const btVector3 hitch = bt(w.hitch);
    // The hitch is a world point, while the joint wants a pivot in each body's own frame.
    // Subtracting the centres is enough because both bodies start unrotated.
    m_hitch = std::make_unique<btPoint2PointConstraint>(*m_truck, *m_trailer, hitch - bt(w.truck_centre),
                                                        hitch - bt(w.trailer_centre));
    // The true turns off collisions between truck and trailer, which the joint holds close
    // together.
    m_world.addConstraint(m_hitch.get(), true);

    btBoxShape& cargo = box(w.cargo_half);
    for (const V3& c : w.cargo) {
        btRigidBody& b = add_body(btTransform(btQuaternion::getIdentity(), bt(c)), cargo, w.cargo_mass);
        b.setFriction(btScalar(w.cargo_friction));
        b.setDamping(btScalar(w.cargo_linear_damping), btScalar(w.cargo_angular_damping));
        m_cargo.push_back(&b);
    }
    for (const Box& t : w.hook_triggers) add_trigger(t);
    for (const Box& t : w.route_triggers) add_trigger(t);
    for (const Box& o : w.obstacles) add_body(btTransform(btQuaternion::getIdentity(), bt(o.centre)), box(o.half), 0);
    for (const Patrol& p : w.patrols) {
        btRigidBody& b = add_body(btTransform(btQuaternion::getIdentity(), bt(p.box.centre)), box(p.box.half), 0,
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet skips the motion state of a sleeping kinematic body, so a patrol that slept would
        // stop following move_patrols().
        b.setActivationState(DISABLE_DEACTIVATION);
        m_patrols.push_back(&b);
    }
}

// The world still points to all of these, and it is destroyed after them, so each is taken out
// first. The constraint and the vehicles go before the bodies they act on.
BareWorld::~BareWorld() {
    for (Trigger& t : m_triggers) m_world.removeCollisionObject(t.ghost.get());
    m_world.removeConstraint(m_hitch.get());
    m_world.removeAction(m_truck_vehicle.get());
    m_world.removeAction(m_trailer_vehicle.get());
    for (auto& b : m_bodies) m_world.removeRigidBody(b.get());
}

// Makes a new shape and keeps it in m_shapes. The reference stays valid as the vector grows, since
// only the owning pointers move.
btBoxShape& BareWorld::box(const V3& half) {
    auto shape = std::make_unique<btBoxShape>(bt(half));
    btBoxShape& out = *shape;
    m_shapes.push_back(std::move(shape));
    return out;
}

// Bullet treats a body of mass 0 as immovable, so inertia is worked out only for a positive mass
// and stays zero otherwise.
btRigidBody& BareWorld::add_body(const btTransform& pose, btCollisionShape& shape, double mass, int flags, int group,
                                 int mask) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(btScalar(mass), inertia);
    m_states.push_back(std::make_unique<btDefaultMotionState>(pose));
    btRigidBody::btRigidBodyConstructionInfo info(btScalar(mass), m_states.back().get(), &shape, inertia);
    m_bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody& b = *m_bodies.back();
    b.setSleepingThresholds(btScalar(m_w.sleep_linear), btScalar(m_w.sleep_angular));
    // Flags have to be set before the body is added, because addRigidBody() reads them to choose
    // the default group and to decide how the body is stepped.
    b.setCollisionFlags(b.getCollisionFlags() | flags);
    if (group) {
        m_world.addRigidBody(&b, group, mask);
    } else {
        m_world.addRigidBody(&b);
    }
    return b;
}

std::unique_ptr<btRaycastVehicle> BareWorld::vehicle(btRigidBody& chassis, const std::vector<Wheel>& wheels,
                                                     const Suspension& s) {
    // The vehicle keeps only a pointer to its raycaster, so m_rays holds it for as long as the
    // vehicle lives.
    m_rays.push_back(std::make_unique<ChassisRaycaster>(m_world, chassis));
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = btScalar(s.stiffness);
    tuning.m_suspensionCompression = btScalar(s.damp_compression);
    tuning.m_suspensionDamping = btScalar(s.damp_relaxation);
    // Bullet takes the travel in centimetres: 0.3 m becomes 30.
    tuning.m_maxSuspensionTravelCm = btScalar(s.travel * 100);
    tuning.m_frictionSlip = btScalar(s.friction_slip);
    tuning.m_maxSuspensionForce = btScalar(s.max_force);
    auto v = std::make_unique<btRaycastVehicle>(tuning, &chassis, m_rays.back().get());
    // Axes by index: x is right, y is up and z is forward.
    v->setCoordinateSystem(0, 1, 2);
    for (const Wheel& wh : wheels) {
        // The suspension points down and the axle along -x, so that up crossed with the axle gives
        // +z, the forward axis set above.
        btWheelInfo& info = v->addWheel(bt(wh.point), btVector3(0, -1, 0), btVector3(-1, 0, 0), btScalar(s.rest),
                                        btScalar(s.radius), tuning, wh.steers);
        // The tuning has no field for roll influence, so it is set on each wheel after it is
        // added.
        info.m_rollInfluence = btScalar(s.roll_influence);
    }
    // As an action of the world, the vehicle is updated inside each stepSimulation() call.
    m_world.addAction(v.get());
    return v;
}

// The volume pushes nothing and pairs with the chassis group alone. Bullet asks both sides' masks;
// the chassis accepts every group.
void BareWorld::add_trigger(const Box& b) {
    Trigger t;
    t.ghost = std::make_unique<btPairCachingGhostObject>();
    t.ghost->setCollisionShape(&box(b.half));
    t.ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(b.centre)));
    t.ghost->setCollisionFlags(t.ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    m_world.addCollisionObject(t.ghost.get(), kTriggerGroup, kChassisGroup);
    m_triggers.push_back(std::move(t));
}

// The ghost's pairs are box overlaps; the step's manifold for the pair says whether they truly touch.
bool BareWorld::chassis_inside(btPairCachingGhostObject& ghost) {
    for (int i = 0; i < ghost.getNumOverlappingObjects(); ++i) {
        if (ghost.getOverlappingObject(i) != m_truck) continue;
        // The step runs its collision algorithms on the world's pairs, not on the ghost's own
        // list, so the manifolds have to be fetched from the world's pair cache.
        btBroadphasePair* pair = m_world.getPairCache()->findPair(ghost.getBroadphaseHandle(), m_truck->getBroadphaseHandle());
        // A pair has no algorithm until the narrow phase has handled it; until then it counts as
        // not touching.
        if (!pair || !pair->m_algorithm) return false;
        btManifoldArray manifolds;
        pair->m_algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m) {
            for (int p = 0; p < manifolds[m]->getNumContacts(); ++p) {
                // Bullet also keeps contact points across a small gap, with a positive distance.
                // Only a negative one, real penetration, counts as inside.
                if (manifolds[m]->getContactPoint(p).getDistance() < 0) return true;
            }
        }
        return false;
    }
    return false;
}

// Counts changes, not steps spent inside: out, in, in, out gives one enter and one exit. A chassis
// still inside at the end has no exit.
void BareWorld::count_triggers(Figures& f) {
    for (Trigger& t : m_triggers) {
        const bool now = chassis_inside(*t.ghost);
        if (now && !t.inside) ++f.enters;
        if (!now && t.inside) ++f.exits;
        t.inside = now;
    }
}

void BareWorld::set_driver(double t) {
    const double force = m_w.engine_force * m_w.throttle(t);
    const double brake = m_w.brake_impulse * m_w.brake(t);
    const double steer = m_w.steer(t);
    for (int i = 0; i < m_truck_vehicle->getNumWheels(); ++i) {
        // Vehicle wheels were added in the order of truck_wheels, so one index serves both.
        const Wheel& wh = m_w.truck_wheels[static_cast<std::size_t>(i)];
        m_truck_vehicle->applyEngineForce(btScalar(wh.drives ? force : 0), i);
        // Every wheel brakes, whereas engine force and steering go only to the wheels marked for
        // them.
        m_truck_vehicle->setBrake(btScalar(brake), i);
        if (wh.steers) m_truck_vehicle->setSteeringValue(btScalar(steer), i);
    }
}

void BareWorld::move_patrols(double t) {
    for (std::size_t i = 0; i < m_patrols.size(); ++i) {
        const btTransform pose(btQuaternion::getIdentity(), bt(m_w.patrol_centre(m_w.patrols[i], t)));
        // The pose goes into the motion state rather than the body: Bullet reads it during the
        // step and derives the velocity from the change, so a patrol pushes what it meets at its
        // real speed.
        m_patrols[i]->getMotionState()->setWorldTransform(pose);
    }
}

Figures BareWorld::drive() {
    Figures f;
    const double frame = m_w.frame_seconds();
    const double step = m_w.step_seconds();
    double banked = 0;
    long steps = 0;
    btVector3 last = m_truck->getCenterOfMassPosition();
    for (int i = 0; i < m_w.frames; ++i) {
        set_driver(i * frame);
        // Frames and steps need not match: with frames of 1/60 s and steps of 0.02 s, the first
        // frame runs no step, the second runs one, and six frames run five.
        banked += frame;
        // A step is due once its whole length has passed, within rounding of the summed doubles.
        while (banked + 1e-9 >= step) {
            banked -= step;
            ++steps;
            // steps has already been raised, so the patrols are sent to where they should be at
            // the end of this step.
            move_patrols(static_cast<double>(steps) * step);
            // At most one substep, as long as the time passed in, so each call advances exactly
            // one step.
            m_world.stepSimulation(btScalar(step), 1, btScalar(step));
            count_triggers(f);
        }
        const btVector3 at = m_truck->getCenterOfMassPosition();
        // Horizontal path length, added up from frame to frame; bouncing on the suspension adds
        // nothing.
        f.distance += std::hypot(double(at.x() - last.x()), double(at.z() - last.z()));
        last = at;
    }
    const btTransform& trailer = m_trailer->getCenterOfMassTransform();
    const btQuaternion r = trailer.getRotation();
    const double q[4] = {r.x(), r.y(), r.z(), r.w()};
    for (const btRigidBody* c : m_cargo) {
        // Cargo is judged once, after the last frame, against the trailer's final position and
        // rotation.
        if (on_deck(m_w, v3(trailer.getOrigin()), q, v3(c->getCenterOfMassPosition()))) ++f.cargo_aboard;
    }
    return f;
}

}  // namespace

// The clock covers building, driving and tearing down: the inner block destroys the world before
// the time is read. The seconds are set last because f is overwritten by the result of drive().
Figures run_bare_bullet(const Workload& workload) {
    const auto start = std::chrono::steady_clock::now();
    Figures f;
    {
        BareWorld world(workload);
        f = world.drive();
    }
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return f;
}

}  // namespace peer
