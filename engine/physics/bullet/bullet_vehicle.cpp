#include "engine/physics/bullet/bullet_vehicle.h"

#include <algorithm>
#include <numbers>

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/collision_groups.h"
#include "engine/physics/bullet/vehicle_raycaster.h"

namespace engine {
namespace {

// A vehicle slower than this for kStillSteps steps, braked and undriven, is held where it is
// until a push faster than kReleaseSpeed moves it or the driver lets go.
constexpr btScalar kStillSpeed = 0.1f;
constexpr btScalar kStillSpin = 0.1f;
constexpr int kStillSteps = 10;
constexpr btScalar kReleaseSpeed = 0.5f;
constexpr double kMinRest = 0.001;
constexpr btScalar kNoForceLimit = 1e12f;

}  // namespace

std::unique_ptr<BulletVehicle> BulletVehicle::create(btDiscreteDynamicsWorld& world, btRigidBody& chassis, BodyHandle body,
                                                     const std::vector<WheelDesc>& wheels) {
    auto ray = std::make_unique<VehicleRaycaster>(world, chassis);
    return std::unique_ptr<BulletVehicle>(new BulletVehicle(world, chassis, body, std::move(ray), wheels));
}

BulletVehicle::BulletVehicle(btDiscreteDynamicsWorld& world, btRigidBody& chassis, BodyHandle body,
                             std::unique_ptr<VehicleRaycaster> ray, const std::vector<WheelDesc>& wheels)
    : btRaycastVehicle(btVehicleTuning(), &chassis, ray.get()),
      m_world(world),
      m_ray(std::move(ray)),
      m_tag{ObjectKind::Sensor, body},
      m_wheels(wheels),
      m_inputs(wheels.size()) {
    setCoordinateSystem(0, 1, 2);
    const btVehicleTuning tuning;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const WheelDesc& d = wheels[i];
        addWheel(to_bt(d.mount), btVector3(0, -1, 0), btVector3(-1, 0, 0), btScalar(d.suspension_distance),
                 btScalar(d.radius), tuning, false);
        // btWheelInfo leaves the suspension force unset and the first step reads it as grip: a
        // garbage value there launched trucks and made runs depend on the memory layout.
        getWheelInfo(static_cast<int>(i)).m_wheelsSuspensionForce = 0;
        tune(static_cast<int>(i));
        ShapeDesc sphere;
        sphere.collider = d.collider;
        sphere.kind = ShapeKind::Sphere;
        sphere.radius = d.radius;
        Sensor s{make_leaf(sphere), std::make_unique<btCollisionObject>()};
        s.object->setCollisionShape(s.leaf.shape.get());
        s.object->setCollisionFlags(s.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        s.object->setUserPointer(&m_tag);
        m_sensor_objects.push_back(s.object.get());
        m_sensors.push_back(std::move(s));
    }
    resetSuspension();
    for (int i = 0; i < getNumWheels(); ++i) updateWheelTransform(i, false);
    for (int i = 0; i < getNumWheels(); ++i) {
        place_sensor(i);
        m_world.addCollisionObject(sensor(i), bullet_groups::kSensor, bullet_groups::kVolumeMask);
    }
    chassis.forceActivationState(DISABLE_DEACTIVATION);
}

BulletVehicle::~BulletVehicle() {
    for (Sensor& s : m_sensors) m_world.removeCollisionObject(s.object.get());
    btRigidBody* chassis = getRigidBody();
    if (!chassis->isStaticOrKinematicObject()) {
        chassis->forceActivationState(ACTIVE_TAG);
        chassis->activate(true);
    }
}

void BulletVehicle::tune(int index) {
    const WheelDesc& d = m_wheels[static_cast<std::size_t>(index)];
    btWheelInfo& w = getWheelInfo(index);
    const btScalar inv_mass = getRigidBody()->getInvMass();
    const btScalar mass = inv_mass > 0 ? 1 / inv_mass : 1;
    // The ray reaches the spring's rest point, where its force is zero, and it can press to nothing.
    const btScalar rest = btScalar(std::max(d.suspension_distance * (1 - d.target_position), kMinRest));
    w.m_chassisConnectionPointCS = to_bt(d.mount);
    w.m_suspensionRestLength1 = rest;
    w.m_maxSuspensionTravelCm = rest * 100;
    w.m_wheelsRadius = btScalar(d.radius);
    // Bullet multiplies stiffness and damping by the chassis mass.
    w.m_suspensionStiffness = btScalar(d.spring) / mass;
    w.m_wheelsDampingCompression = btScalar(d.damper) / mass;
    w.m_wheelsDampingRelaxation = btScalar(d.damper) / mass;
    w.m_frictionSlip = btScalar(d.sideways_friction);
    w.m_maxSuspensionForce = kNoForceLimit;
}

void BulletVehicle::set_wheel(int index, const WheelDesc& desc) {
    if (index < 0 || index >= getNumWheels()) return;
    m_wheels[static_cast<std::size_t>(index)] = desc;
    tune(index);
    auto& sphere = static_cast<btSphereShape&>(*m_sensors[static_cast<std::size_t>(index)].leaf.shape);
    sphere.setUnscaledRadius(btScalar(desc.radius));
}

void BulletVehicle::set_input(int index, const WheelInput& input) {
    if (index < 0 || index >= getNumWheels()) return;
    m_inputs[static_cast<std::size_t>(index)] = input;
}

void BulletVehicle::retune() {
    for (int i = 0; i < getNumWheels(); ++i) tune(i);
}

void BulletVehicle::before_step(double dt) {
    m_dt = dt;
    for (int i = 0; i < getNumWheels(); ++i) {
        const WheelDesc& d = m_wheels[static_cast<std::size_t>(i)];
        const WheelInput& in = m_inputs[static_cast<std::size_t>(i)];
        // A tyre passes on at most its friction times the load it carried in the last step.
        const double grip = d.forward_friction * getWheelInfo(i).m_wheelsSuspensionForce;
        const bool braking = in.brake_torque > 0;
        const double drive = braking ? 0 : std::clamp(in.motor_torque / d.radius, -grip, grip);
        const double brake = braking ? std::min(in.brake_torque / d.radius, grip) * dt : 0;
        applyEngineForce(btScalar(drive), i);
        // Bullet reads the brake as the largest impulse of the step that stops the wheel rolling.
        setBrake(btScalar(brake), i);
        setSteeringValue(btScalar(in.steer), i);
    }
    // Springs and tyres push before the step rather than as a Bullet action after it, so the
    // step integrates them with gravity and the body's velocity reads true afterwards.
    if (!getRigidBody()->isStaticOrKinematicObject()) updateVehicle(btScalar(dt));
}

bool BulletVehicle::wants_hold() const {
    bool braked = false;
    for (int i = 0; i < getNumWheels(); ++i) {
        const WheelInput& in = m_inputs[static_cast<std::size_t>(i)];
        if (in.motor_torque != 0 && in.brake_torque <= 0) return false;
        if (in.brake_torque > 0 && getWheelInfo(i).m_raycastInfo.m_isInContact) braked = true;
    }
    return braked;
}

void BulletVehicle::hold_still() {
    btRigidBody& body = *getRigidBody();
    if (m_held) {
        if (body.getLinearVelocity().length() > kReleaseSpeed) {
            release();
            return;
        }
    } else {
        const bool still =
            body.getLinearVelocity().length() < kStillSpeed && body.getAngularVelocity().length() < kStillSpin;
        m_still_steps = still ? m_still_steps + 1 : 0;
        if (m_still_steps < kStillSteps) return;
        m_held = true;
        m_hold_pose = body.getCenterOfMassTransform();
    }
    body.setCenterOfMassTransform(m_hold_pose);
    body.setInterpolationWorldTransform(m_hold_pose);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
}

void BulletVehicle::after_step(double /*dt*/) {
    btRigidBody& body = *getRigidBody();
    if (!body.isStaticOrKinematicObject()) {
        if (wants_hold()) hold_still();
        else release();
    }
    for (int i = 0; i < getNumWheels(); ++i) {
        // Bullet's transform update forgets the contact; keep what this step's ray found.
        btWheelInfo& w = getWheelInfo(i);
        const btWheelInfo::RaycastInfo found = w.m_raycastInfo;
        updateWheelTransform(i, false);
        w.m_raycastInfo.m_isInContact = found.m_isInContact;
        w.m_raycastInfo.m_contactPointWS = found.m_contactPointWS;
        w.m_raycastInfo.m_contactNormalWS = found.m_contactNormalWS;
        w.m_raycastInfo.m_groundObject = found.m_groundObject;
        place_sensor(i);
    }
}

btCollisionObject* BulletVehicle::sensor(int index) { return m_sensors[static_cast<std::size_t>(index)].object.get(); }

void BulletVehicle::place_sensor(int index) {
    const btVector3& centre = getWheelInfo(index).m_worldTransform.getOrigin();
    sensor(index)->setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
}

WheelState BulletVehicle::state(int index) const {
    WheelState s;
    if (index < 0 || index >= getNumWheels()) return s;
    const btWheelInfo& w = getWheelInfo(index);
    s.position = to_vec(w.m_worldTransform.getOrigin());
    s.rotation = to_quat(w.m_worldTransform.getRotation());
    s.rpm = w.m_deltaRotation / m_dt * 60 / (2 * std::numbers::pi);
    s.grounded = w.m_raycastInfo.m_isInContact;
    if (!s.grounded) return s;
    s.point = to_vec(w.m_raycastInfo.m_contactPointWS);
    s.normal = to_vec(w.m_raycastInfo.m_contactNormalWS);
    s.compression = std::max(0.0, double(w.m_suspensionRestLength1 - w.m_raycastInfo.m_suspensionLength));
    s.force = w.m_wheelsSuspensionForce;
    return s;
}

}  // namespace engine
