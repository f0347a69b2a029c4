#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/ground_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_scan.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {
namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr double kMinMass = 1e-4;

// Changes whenever a transform on the path from `from` up to (not including) `stop` changes, or
// the path itself does. Only ever compared for equality.
std::uint64_t chain_key(const GameObject& from, const GameObject* stop) {
    std::uint64_t versions = 0;
    std::uint64_t path = 0xcbf29ce484222325ull;
    for (const GameObject* o = &from; o && o != stop; o = o->parent()) {
        versions += o->transform().version();
        path = (path ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(o))) * 0x100000001b3ull;
    }
    return versions * 0x9e3779b97f4a7c15ull ^ path;
}

Vec3 abs_scale(const Transform& t) {
    const Vec3 s = t.lossy_scale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

struct Frame {
    Vec3 position;
    Quat rotation;
};

// A body's frame sits at its centre of mass, turned with its object.
Frame body_frame(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    const Quat r = t.rotation();
    return {t.position() + r * rb.centerOfMass, r};
}

// Bullet's damping keeps (1 - d)^dt of the velocity per step; drag keeps 1 - drag * dt.
double damping_of(double drag) {
    const double kept = 1 - std::max(0.0, drag) * Time::kFixedStep;
    if (kept <= 0) return 1;
    return std::clamp(1 - std::pow(kept, 1 / Time::kFixedStep), 0.0, 1.0);
}

BodySettings settings_of(const Rigidbody& rb) {
    BodySettings s;
    s.mass = std::max(static_cast<double>(rb.mass), kMinMass);
    s.kinematic = rb.isKinematic;
    s.use_gravity = rb.useGravity;
    s.linear_damping = damping_of(rb.drag);
    s.angular_damping = damping_of(rb.angularDrag);
    s.linear_factor = {rb.freezePositionX ? 0.0 : 1.0, rb.freezePositionY ? 0.0 : 1.0, rb.freezePositionZ ? 0.0 : 1.0};
    s.angular_factor = {rb.freezeRotationX ? 0.0 : 1.0, rb.freezeRotationY ? 0.0 : 1.0, rb.freezeRotationZ ? 0.0 : 1.0};
    return s;
}

// The shape's pose: in the frame when there is one, else in the world.
void place(ShapeDesc& d, const Collider& c, const Frame* frame) {
    const Transform& t = c.transform();
    const Quat q = t.rotation();
    const Vec3 p = t.transform_point(c.center) + q * d.offset;
    if (!frame) {
        d.position = p;
        d.rotation = q;
        return;
    }
    const Quat inv = frame->rotation.inverse();
    d.position = inv * (p - frame->position);
    d.rotation = (inv * q).normalized();
}

void fill_wheel(WheelDesc& d, const WheelCollider& w) {
    d.radius = std::max(static_cast<double>(w.radius), 0.01);
    d.suspension_distance = std::max(static_cast<double>(w.suspensionDistance), 0.0);
    d.target_position = std::clamp(static_cast<double>(w.suspensionSpring.targetPosition), 0.0, 1.0);
    d.spring = std::max(static_cast<double>(w.suspensionSpring.spring), 0.0);
    d.damper = std::max(static_cast<double>(w.suspensionSpring.damper), 0.0);
    d.forward_friction = std::max(static_cast<double>(w.forwardFriction), 0.0);
    d.sideways_friction = std::max(static_cast<double>(w.sidewaysFriction), 0.0);
}

Vec3 wheel_mount(const WheelCollider& w, const Frame& f) {
    return f.rotation.inverse() * (w.transform().transform_point(w.center) - f.position);
}

bool is_trigger_role(ColliderRole r) { return r == ColliderRole::Trigger || r == ColliderRole::StaticTrigger; }

bool moves_with_body(ColliderRole r) {
    return r == ColliderRole::Solid || r == ColliderRole::Trigger || r == ColliderRole::Wheel;
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world, std::unique_ptr<PhysicsBackend> backend)
    : m_world(world), m_backend(std::move(backend)), m_records(std::make_unique<PhysicsRecords>()) {
    m_backend->set_gravity(m_gravity);
    m_lookup = [this](int id, EventEnd& end) { return lookup(id, end); };
    m_world.set_visual_poses(this);
}

PhysicsSystem::~PhysicsSystem() {
    if (m_world.visual_poses() == this) m_world.set_visual_poses(nullptr);
}

bool PhysicsSystem::pose(const GameObject& object, Vec3& position, Quat& rotation) const {
    const Rigidbody* rb = object.get_component<Rigidbody>();
    if (!rb) return false;
    const auto it = m_records->bodies.find(rb->m_id);
    if (it == m_records->bodies.end()) return false;
    const BodyRecord& b = it->second;
    if (!b.has_previous || b.settings.kinematic) return false;
    // Moved by a script or a teleport since the step: draw it where it was put.
    const Transform& t = object.transform();
    if (t.position() != b.position || t.rotation() != b.rotation) return false;
    const double share = m_world.time().step_fraction();
    position = Vec3::lerp(b.previous_position, b.position, share);
    rotation = Quat::slerp(b.previous_rotation, b.rotation, share);
    return true;
}

void PhysicsSystem::notify(Component& component) {
    if (PhysicsSystem* s = component.world().system<PhysicsSystem>()) s->m_dirty = true;
}

void PhysicsSystem::set_gravity(const Vec3& gravity) {
    m_gravity = gravity;
    m_backend->set_gravity(gravity);
}

// ---- the step ----

void PhysicsSystem::fixed_step(World& /*world*/, double dt) {
    sync();
    apply_inputs();
    m_backend->step(dt);
    write_back();
    read_wheels();
    std::vector<std::pair<int, int>> overlaps;
    m_backend->overlaps(overlaps);
    m_events.overlaps(std::move(overlaps), m_lookup);
    std::vector<ContactReport> contacts;
    m_backend->contacts(contacts);
    m_events.contacts(std::move(contacts), m_lookup);
    m_events.deliver();
}

void PhysicsSystem::sync() {
    // A rescan can reveal more to rescan (a collider turned into a trigger); twice settles it.
    for (int pass = 0; pass < 2; ++pass) {
        if (!m_dirty && owners_moved()) m_dirty = true;
        if (m_dirty) rescan();
        update_bodies();
        update_statics();
        for (auto& [id, record] : m_records->joints) update_joint(record);
        if (!m_dirty) return;
    }
}

void PhysicsSystem::apply_inputs() {
    for (int id : m_records->body_order) {
        BodyRecord& b = m_records->bodies[id];
        if (!b.rigidbody || b.handle < 0) continue;
        apply_moves(b);
        apply_pushes(b);
        apply_wheel_inputs(b);
    }
}

void PhysicsSystem::apply_moves(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    if (!rb.m_move_position && !rb.m_move_rotation) return;
    Transform& t = rb.transform();
    t.set_position(rb.m_move_position.value_or(t.position()));
    t.set_rotation(rb.m_move_rotation.value_or(t.rotation()));
    rb.m_move_position.reset();
    rb.m_move_rotation.reset();
    const Frame f = body_frame(rb);
    if (rb.isKinematic) {
        m_backend->move_kinematic(b.handle, f.position, f.rotation);
    } else {
        m_backend->teleport_body(b.handle, f.position, f.rotation, rb.m_velocity, rb.m_angular_velocity);
    }
    remember_pose(b);
}

void PhysicsSystem::apply_pushes(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    if (rb.m_velocity_set) m_backend->set_body_velocity(b.handle, rb.m_velocity, rb.m_angular_velocity);
    if (rb.m_sleep) m_backend->set_sleeping(b.handle, true);
    if (rb.m_wake) m_backend->set_sleeping(b.handle, false);
    rb.m_velocity_set = rb.m_sleep = rb.m_wake = false;
    for (const Rigidbody::Push& p : rb.m_pushes) {
        switch (p.kind) {
            case Rigidbody::PushKind::Force: m_backend->apply_force(b.handle, p.mode, p.vector, nullptr); break;
            case Rigidbody::PushKind::ForceAt: m_backend->apply_force(b.handle, p.mode, p.vector, &p.point); break;
            case Rigidbody::PushKind::Torque: m_backend->apply_torque(b.handle, p.mode, p.vector); break;
        }
    }
    rb.m_pushes.clear();
}

void PhysicsSystem::apply_wheel_inputs(const BodyRecord& b) {
    if (b.vehicle < 0) return;
    for (int member : b.members) {
        const ColliderRecord& c = m_records->colliders[member];
        if (c.role != ColliderRole::Wheel || !c.collider) continue;
        const auto& w = static_cast<const WheelCollider&>(*c.collider);
        m_backend->set_wheel_input(b.vehicle, c.handle, {w.motorTorque, w.brakeTorque, w.steerAngle * kRadians});
    }
}

void PhysicsSystem::write_back() {
    for (int id : m_records->body_order) {
        BodyRecord& b = m_records->bodies[id];
        Rigidbody* rb = b.rigidbody;
        if (!rb || b.handle < 0) continue;
        const BodyState s = m_backend->body_state(b.handle);
        rb->m_velocity = s.velocity;
        rb->m_angular_velocity = s.angular_velocity;
        rb->m_sleeping = s.sleeping;
        const bool still = s.sleeping && b.was_sleeping;
        b.was_sleeping = s.sleeping;
        Transform& t = rb->transform();
        // The step starts from where physics left the body, unless something else moved it since.
        const bool moved_by_physics_only = b.has_previous && t.position() == b.position && t.rotation() == b.rotation;
        b.previous_position = moved_by_physics_only ? b.position : t.position();
        b.previous_rotation = moved_by_physics_only ? b.rotation : t.rotation();
        b.has_previous = true;
        if (b.settings.kinematic || still) continue;
        t.set_position(s.position - s.rotation * b.center_of_mass);
        t.set_rotation(s.rotation);
    }
    // After every write: a parent body's move must not read as a teleport of its child.
    for (int id : m_records->body_order) {
        BodyRecord& b = m_records->bodies[id];
        if (b.rigidbody) remember_pose(b);
    }
}

void PhysicsSystem::read_wheels() {
    for (int id : m_records->body_order) {
        const BodyRecord& b = m_records->bodies[id];
        if (b.vehicle < 0) continue;
        for (int member : b.members) {
            const ColliderRecord& c = m_records->colliders[member];
            if (c.role != ColliderRole::Wheel || !c.collider) continue;
            const WheelState s = m_backend->wheel_state(b.vehicle, c.handle);
            static_cast<WheelCollider&>(*c.collider).set_state(&s);
        }
    }
}

// ---- finding what the scene holds ----

void PhysicsSystem::rescan() {
    m_dirty = false;
    PhysicsScan scan(m_world);
    m_records->holders = scan.take_holders();
    const std::map<int, ColliderPlacement> placements = place_colliders(scan);
    drop_moved_colliders(placements);
    drop_departed_bodies(scan);
    build_bodies(scan, placements);
    for (const auto& [id, p] : placements) {
        if (p.body == 0 && !m_records->colliders.count(id)) add_static(id, *p.collider, p.order);
    }
    rescan_joints(scan.joints());
}

int PhysicsSystem::id_of(int& id) {
    if (!id) id = m_next_id++;
    return id;
}

// Where each collider found by the scan belongs now.
std::map<int, ColliderPlacement> PhysicsSystem::place_colliders(const PhysicsScan& scan) {
    std::map<int, ColliderPlacement> out;
    for (const ScanBody& b : scan.bodies()) {
        const int body = id_of(b.rigidbody->m_id);
        for (const ScanCollider& c : b.colliders) {
            const int id = id_of(c.collider->m_id);
            ColliderRole role = c.collider->isTrigger ? ColliderRole::Trigger : ColliderRole::Solid;
            if (dynamic_cast<WheelCollider*>(c.collider)) role = ColliderRole::Wheel;
            if (role == ColliderRole::Solid && dynamic_cast<GroundCollider*>(c.collider)) {
                if (m_records->warned.insert(id).second) {
                    m_world.log().write("GroundCollider on " + c.collider->game_object().path() +
                                        " is under a Rigidbody: the ground is static only, ignored");
                }
                continue;
            }
            out[id] = {c.collider, role, body, c.order};
        }
    }
    for (const ScanCollider& c : scan.statics()) {
        const int id = id_of(c.collider->m_id);
        // A wheel needs a body to roll on.
        if (auto* wheel = dynamic_cast<WheelCollider*>(c.collider)) {
            wheel->set_state(nullptr);
            continue;
        }
        out[id] = {c.collider, c.collider->isTrigger ? ColliderRole::StaticTrigger : ColliderRole::Static, 0, c.order};
    }
    return out;
}

// Colliders that left, or now belong to another body or play another role.
void PhysicsSystem::drop_moved_colliders(const std::map<int, ColliderPlacement>& placements) {
    auto& colliders = m_records->colliders;
    for (auto it = colliders.begin(); it != colliders.end();) {
        auto p = placements.find(it->first);
        ColliderRecord& c = it->second;
        if (p != placements.end() && c.collider == p->second.collider && c.role == p->second.role &&
            c.body == p->second.body) {
            c.order = p->second.order;
            ++it;
            continue;
        }
        drop_collider(it->first, c);
        it = colliders.erase(it);
    }
}

// Bodies that left take their vehicle, triggers and joints with them.
void PhysicsSystem::drop_departed_bodies(const PhysicsScan& scan) {
    std::set<int> live;
    for (const ScanBody& b : scan.bodies()) live.insert(b.rigidbody->m_id);
    auto& bodies = m_records->bodies;
    for (auto it = bodies.begin(); it != bodies.end();) {
        if (live.count(it->first) && it->second.rigidbody) {
            ++it;
            continue;
        }
        drop_body(it->first, it->second);
        it = bodies.erase(it);
    }
}

void PhysicsSystem::build_bodies(const PhysicsScan& scan, const std::map<int, ColliderPlacement>& placements) {
    PhysicsRecords& r = *m_records;
    r.body_order.clear();
    for (const ScanBody& b : scan.bodies()) {
        const int id = b.rigidbody->m_id;
        BodyRecord& record = r.bodies[id];
        record.rigidbody = b.rigidbody;
        record.order = b.order;
        r.body_order.push_back(id);
        std::vector<ScanCollider> members;
        std::vector<int> ids;
        for (const ScanCollider& c : b.colliders) {
            auto p = placements.find(c.collider->m_id);
            if (p == placements.end() || p->second.body != id) continue;
            members.push_back(c);
            ids.push_back(c.collider->m_id);
        }
        if (record.handle < 0 || ids != record.members) build_body(id, record, members);
    }
}

bool PhysicsSystem::owners_moved() const {
    for (const auto& [id, c] : m_records->colliders) {
        if (c.collider && owner_of(c.collider->game_object()) != c.body) return true;
    }
    return false;
}

// The id of the Rigidbody a collider on this object moves with: 0 for none, -1 when it is off.
int PhysicsSystem::owner_of(const GameObject& object) const {
    const auto& holders = m_records->holders;
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto it = std::lower_bound(holders.begin(), holders.end(), o, [](const ScanHolder& h, const GameObject* x) {
            return std::less<const GameObject*>()(h.object, x);
        });
        if (it == holders.end() || it->object != o) continue;
        return it->rigidbody ? it->rigidbody->m_id : -1;
    }
    return 0;
}

void PhysicsSystem::drop_collider(int id, ColliderRecord& c) {
    m_events.collider_removed(id, m_lookup);
    if (c.handle >= 0) {
        if (c.role == ColliderRole::Static) m_backend->remove_static(c.handle);
        if (is_trigger_role(c.role)) m_backend->remove_trigger(c.handle);
    }
    if (c.role == ColliderRole::Wheel && c.collider) static_cast<WheelCollider&>(*c.collider).set_state(nullptr);
    // A solid or wheel leaves its body's list, so the body is rebuilt without it.
    c.handle = -1;
}

void PhysicsSystem::drop_body(int id, BodyRecord& b) {
    if (b.handle >= 0) m_backend->remove_body(b.handle);
    // The backend took the body's joints with it.
    for (auto& [jid, j] : m_records->joints) {
        if (j.body_a == id || j.body_b == id) j.handle = -1;
    }
    b.handle = -1;
    b.vehicle = -1;
}

bool PhysicsSystem::describe(const Collider& collider, int id, const Vec3& scale, ShapeDesc& out) const {
    out = ShapeDesc{};
    out.collider = id;
    out.material = collider.material;
    if (collider.describe(out, scale)) return true;
    if (m_records->warned.insert(id).second) {
        m_world.log().write(collider.type_info().name() + " on " + collider.game_object().path() +
                            " has no usable shape");
    }
    return false;
}

void PhysicsSystem::build_body(int id, BodyRecord& b, const std::vector<ScanCollider>& members) {
    PhysicsRecords& r = *m_records;
    Rigidbody& rb = *b.rigidbody;
    // Its triggers and vehicle are made again below.
    for (int member : b.members) {
        auto it = r.colliders.find(member);
        if (it == r.colliders.end() || it->second.role != ColliderRole::Trigger || it->second.handle < 0) continue;
        m_backend->remove_trigger(it->second.handle);
        it->second.handle = -1;
    }
    if (b.vehicle >= 0) m_backend->remove_vehicle(b.vehicle);
    b.vehicle = -1;

    const Frame f = body_frame(rb);
    b.center_of_mass = rb.centerOfMass;
    b.scale = abs_scale(rb.transform());
    b.settings = settings_of(rb);
    remember_pose(b);
    b.members.clear();
    std::vector<ShapeDesc> solids;
    std::vector<WheelDesc> wheels;
    for (const ScanCollider& m : members) {
        const int cid = m.collider->m_id;
        ColliderRecord& c = r.colliders[cid];
        c.collider = m.collider;
        c.role = m.collider->isTrigger ? ColliderRole::Trigger : ColliderRole::Solid;
        if (dynamic_cast<WheelCollider*>(m.collider)) c.role = ColliderRole::Wheel;
        c.body = id;
        c.order = m.order;
        c.center = m.collider->center;
        c.scale = abs_scale(m.collider->transform());
        c.key = chain_key(m.collider->game_object(), &rb.game_object());
        b.members.push_back(cid);
        if (c.role == ColliderRole::Wheel) {
            const auto& wheel = static_cast<const WheelCollider&>(*m.collider);
            c.wheel = WheelDesc{};
            c.wheel.collider = cid;
            fill_wheel(c.wheel, wheel);
            c.wheel.mount = wheel_mount(wheel, f);
            c.handle = static_cast<int>(wheels.size());
            wheels.push_back(c.wheel);
            continue;
        }
        c.has_shape = describe(*m.collider, cid, c.scale, c.shape);
        if (c.has_shape) place(c.shape, *m.collider, &f);
        if (c.has_shape && c.role == ColliderRole::Solid) solids.push_back(c.shape);
    }
    if (b.handle < 0) {
        const BodyDesc desc{f.position, f.rotation, b.settings, rb.m_velocity, rb.m_angular_velocity};
        b.handle = m_backend->add_body(desc, solids);
        b.was_sleeping = false;
    } else {
        m_backend->set_body_shapes(b.handle, solids);
    }
    ++b.generation;
    for (int member : b.members) {
        ColliderRecord& c = r.colliders[member];
        if (c.role == ColliderRole::Trigger && c.has_shape) c.handle = m_backend->add_trigger(c.shape, b.handle);
    }
    if (!wheels.empty()) b.vehicle = m_backend->add_vehicle(b.handle, wheels);
}

void PhysicsSystem::add_static(int id, Collider& collider, int order) {
    ColliderRecord& c = m_records->colliders[id];
    c.collider = &collider;
    c.role = collider.isTrigger ? ColliderRole::StaticTrigger : ColliderRole::Static;
    c.body = 0;
    c.order = order;
    c.center = collider.center;
    c.scale = abs_scale(collider.transform());
    c.key = chain_key(collider.game_object(), nullptr);
    c.handle = -1;
    c.has_shape = describe(collider, id, c.scale, c.shape);
    if (!c.has_shape) return;
    place(c.shape, collider, nullptr);
    c.handle = c.role == ColliderRole::Static ? m_backend->add_static(c.shape) : m_backend->add_trigger(c.shape, -1);
}

// ---- noticing changes between rescans ----

void PhysicsSystem::update_bodies() {
    for (int id : m_records->body_order) {
        BodyRecord& b = m_records->bodies[id];
        Rigidbody* rb = b.rigidbody;
        if (!rb || b.handle < 0) continue;
        const BodySettings s = settings_of(*rb);
        if (s != b.settings) {
            m_backend->set_body_settings(b.handle, s);
            b.settings = s;
        }
        bool rebuild = rb->centerOfMass != b.center_of_mass;
        const std::uint64_t key = chain_key(rb->game_object(), nullptr);
        if (key != b.key) {
            b.key = key;
            if (abs_scale(rb->transform()) != b.scale) rebuild = true;
            // Writing back the pose it already had is no teleport.
            const Transform& t = rb->transform();
            if (t.position() != b.position || t.rotation() != b.rotation) teleport(b);
        }
        update_members(b, rebuild);
        if (!rebuild || m_dirty) continue;
        std::vector<ScanCollider> members;
        for (int member : b.members) {
            const ColliderRecord& c = m_records->colliders[member];
            if (c.collider) members.push_back({c.collider, c.order});
        }
        build_body(id, b, members);
    }
}

void PhysicsSystem::update_members(BodyRecord& b, bool& rebuild) {
    const Rigidbody& rb = *b.rigidbody;
    for (int member : b.members) {
        ColliderRecord& c = m_records->colliders[member];
        if (!c.collider) continue;
        if (c.role != ColliderRole::Wheel && c.collider->isTrigger != (c.role == ColliderRole::Trigger)) {
            m_dirty = true;
            return;
        }
        const std::uint64_t key = chain_key(c.collider->game_object(), &rb.game_object());
        const bool moved = key != c.key || c.collider->center != c.center;
        c.key = key;
        c.center = c.collider->center;
        if (c.role == ColliderRole::Wheel) {
            const auto& wheel = static_cast<const WheelCollider&>(*c.collider);
            WheelDesc fresh = c.wheel;
            fill_wheel(fresh, wheel);
            if (moved) fresh.mount = wheel_mount(wheel, body_frame(rb));
            if (fresh == c.wheel) continue;
            c.wheel = fresh;
            if (b.vehicle >= 0) m_backend->set_wheel(b.vehicle, c.handle, fresh);
            continue;
        }
        if (!moved && same_shape(c, member)) continue;
        rebuild = true;
        if (moved) c.scale = abs_scale(c.collider->transform());
    }
}

// Whether the collider still describes the shape it was built with (its pose aside).
bool PhysicsSystem::same_shape(const ColliderRecord& c, int id) const {
    ShapeDesc fresh;
    const bool has = describe(*c.collider, id, c.scale, fresh);
    if (has != c.has_shape) return false;
    if (!has) return true;
    fresh.position = c.shape.position;
    fresh.rotation = c.shape.rotation;
    return fresh == c.shape;
}

void PhysicsSystem::update_statics() {
    for (auto& [id, c] : m_records->colliders) {
        if (!c.collider || moves_with_body(c.role)) continue;
        if (c.collider->isTrigger != (c.role == ColliderRole::StaticTrigger)) {
            m_dirty = true;
            continue;
        }
        const std::uint64_t key = chain_key(c.collider->game_object(), nullptr);
        const bool moved = key != c.key || c.collider->center != c.center;
        if (!moved && same_shape(c, id)) continue;
        c.key = key;
        c.center = c.collider->center;
        const Vec3 scale = moved ? abs_scale(c.collider->transform()) : c.scale;
        ShapeDesc fresh;
        const bool has = describe(*c.collider, id, scale, fresh);
        if (has) place(fresh, *c.collider, nullptr);
        if (has == c.has_shape && (!has || fresh == c.shape)) continue;
        ShapeDesc posed = c.shape;
        posed.position = fresh.position;
        posed.rotation = fresh.rotation;
        const bool only_moved = has && c.has_shape && c.handle >= 0 && posed == fresh;
        c.scale = scale;
        c.shape = fresh;
        c.has_shape = has;
        if (only_moved) {
            if (c.role == ColliderRole::Static) m_backend->set_static_pose(c.handle, fresh.position, fresh.rotation);
            else m_backend->set_trigger_pose(c.handle, fresh.position, fresh.rotation);
            continue;
        }
        if (c.handle >= 0) {
            if (c.role == ColliderRole::Static) m_backend->remove_static(c.handle);
            else m_backend->remove_trigger(c.handle);
        }
        c.handle = -1;
        if (!has) continue;
        c.handle = c.role == ColliderRole::Static ? m_backend->add_static(fresh) : m_backend->add_trigger(fresh, -1);
    }
}

void PhysicsSystem::remember_pose(BodyRecord& b) {
    const Transform& t = b.rigidbody->transform();
    b.key = chain_key(t.game_object(), nullptr);
    b.position = t.position();
    b.rotation = t.rotation();
}

void PhysicsSystem::teleport(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    // Scripts teleport trucks to a start line: they arrive at rest unless told otherwise.
    if (!rb.m_velocity_set) {
        rb.m_velocity = {};
        rb.m_angular_velocity = {};
    }
    const Frame f = body_frame(rb);
    m_backend->teleport_body(b.handle, f.position, f.rotation, rb.m_velocity, rb.m_angular_velocity);
    remember_pose(b);
}

// ---- joints ----

void PhysicsSystem::rescan_joints(const std::vector<Joint*>& joints) {
    PhysicsRecords& r = *m_records;
    std::set<int> live;
    for (Joint* j : joints) {
        if (!j->m_id) j->m_id = m_next_id++;
        live.insert(j->m_id);
    }
    for (auto it = r.joints.begin(); it != r.joints.end();) {
        if (live.count(it->first) && it->second.joint) {
            ++it;
            continue;
        }
        if (it->second.handle >= 0) m_backend->remove_joint(it->second.handle);
        it = r.joints.erase(it);
    }
    for (Joint* j : joints) {
        JointRecord& record = r.joints[j->m_id];
        record.joint = j;
        const Rigidbody* own = j->game_object().get_component<Rigidbody>();
        record.body_a = own ? own->m_id : 0;
    }
}

void PhysicsSystem::update_joint(JointRecord& record) {
    const Joint* j = record.joint;
    if (!j) return;
    const PhysicsRecords& r = *m_records;
    auto body = [&r](int id) -> const BodyRecord* {
        auto it = r.bodies.find(id);
        return it != r.bodies.end() && it->second.rigidbody && it->second.handle >= 0 ? &it->second : nullptr;
    };
    const BodyRecord* a = body(record.body_a);
    if (!record.body_a && m_records->warned.insert(j->m_id).second) {
        m_world.log().write(j->type_info().name() + " on " + j->game_object().path() + " has no Rigidbody to hold");
    }
    const Rigidbody* connected = j->connectedBody.get();
    const BodyRecord* b = connected ? body(connected->m_id) : nullptr;
    // A joint waits until both of its bodies are simulated.
    const bool usable = a && (!connected || b);
    JointDesc settings;
    j->describe(settings);
    settings.collide_connected = j->enableCollision;
    const int body_b = b ? connected->m_id : 0;
    const bool same = usable && record.handle >= 0 && settings == record.settings && j->anchor == record.anchor &&
                      j->axis == record.axis && body_b == record.body_b && record.generation_a == a->generation &&
                      record.generation_b == (b ? b->generation : 0);
    if (same) return;
    if (record.handle >= 0) m_backend->remove_joint(record.handle);
    record.handle = -1;
    if (!usable) return;
    record.settings = settings;
    record.anchor = j->anchor;
    record.axis = j->axis;
    record.body_b = body_b;
    record.generation_a = a->generation;
    record.generation_b = b ? b->generation : 0;
    make_joint(record);
}

void PhysicsSystem::make_joint(JointRecord& record) {
    const PhysicsRecords& r = *m_records;
    const BodyRecord& a = r.bodies.at(record.body_a);
    const Rigidbody& ra = *a.rigidbody;
    const Transform& ta = ra.transform();
    const Vec3 anchor = ta.transform_point(record.anchor);
    Vec3 axis = (ta.rotation() * record.axis).normalized();
    if (axis == Vec3{}) axis = ta.right();

    JointDesc d = record.settings;
    const Frame fa = body_frame(ra);
    d.body_a = a.handle;
    d.pivot_a = fa.rotation.inverse() * (anchor - fa.position);
    d.axis_a = fa.rotation.inverse() * axis;
    if (record.body_b) {
        const BodyRecord& b = r.bodies.at(record.body_b);
        const Transform& tb = b.rigidbody->transform();
        if (record.connected_for != record.body_b) {
            record.connected_for = record.body_b;
            record.connected_anchor = tb.inverse_transform_point(anchor);
            record.connected_frame = (tb.rotation().inverse() * ta.rotation()).normalized();
        }
        const Frame fb = body_frame(*b.rigidbody);
        d.body_b = b.handle;
        d.pivot_b = fb.rotation.inverse() * (tb.transform_point(record.connected_anchor) - fb.position);
        d.frame_b = record.connected_frame;
    } else {
        if (record.connected_for != 0) {
            record.connected_for = 0;
            record.connected_anchor = anchor;
            record.connected_frame = ta.rotation();
        }
        d.body_b = -1;
        d.pivot_b = record.connected_anchor;
        d.frame_b = record.connected_frame;
    }
    record.handle = m_backend->add_joint(d);
}

// ---- queries and hooks ----

bool PhysicsSystem::raycast(const Vec3& origin, const Vec3& direction, double max_distance, RaycastHit& hit,
                            bool include_triggers) {
    hit = RaycastHit{};
    const Vec3 dir = direction.normalized();
    if (dir == Vec3{} || !(max_distance > 0)) return false;
    sync();
    const PhysicsRecords& r = *m_records;
    auto accept = [&r](int id) {
        auto it = r.colliders.find(id);
        return it != r.colliders.end() && it->second.collider && it->second.collider->is_active_and_enabled();
    };
    RayReport report;
    if (!m_backend->raycast(origin, dir, max_distance, include_triggers, accept, report)) return false;
    const ColliderRecord& c = r.colliders.at(report.collider);
    hit.point = report.point;
    hit.normal = report.normal;
    hit.distance = report.distance;
    hit.collider = c.collider;
    hit.object = &c.collider->game_object();
    if (c.body) hit.rigidbody = r.bodies.at(c.body).rigidbody;
    return true;
}

bool PhysicsSystem::lookup(int id, EventEnd& end) const {
    auto it = m_records->colliders.find(id);
    if (it == m_records->colliders.end() || !it->second.collider) return false;
    const ColliderRecord& c = it->second;
    end.id = id;
    end.collider = c.collider;
    end.object = &c.collider->game_object();
    end.order = c.order;
    end.body_object = nullptr;
    end.body_order = c.order;
    if (!c.body) return true;
    auto b = m_records->bodies.find(c.body);
    if (b == m_records->bodies.end() || !b->second.rigidbody) return true;
    GameObject& holder = b->second.rigidbody->game_object();
    if (&holder == end.object.get()) return true;
    end.body_object = &holder;
    end.body_order = b->second.order;
    return true;
}

void PhysicsSystem::component_destroyed(World& /*world*/, Component& component) {
    PhysicsRecords& r = *m_records;
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        if (!collider->m_id) return;
        m_events.collider_destroyed(collider->m_id, m_lookup);
        auto it = r.colliders.find(collider->m_id);
        if (it != r.colliders.end()) it->second.collider = nullptr;
        m_dirty = true;
        return;
    }
    if (auto* rb = dynamic_cast<Rigidbody*>(&component)) {
        if (!rb->m_id) return;
        auto it = r.bodies.find(rb->m_id);
        if (it != r.bodies.end()) it->second.rigidbody = nullptr;
        std::erase_if(r.holders, [rb](const ScanHolder& h) { return h.rigidbody == rb; });
        m_dirty = true;
        return;
    }
    if (auto* joint = dynamic_cast<Joint*>(&component)) {
        if (!joint->m_id) return;
        auto it = r.joints.find(joint->m_id);
        if (it != r.joints.end()) it->second.joint = nullptr;
        m_dirty = true;
    }
}

void PhysicsSystem::scene_switched(World& /*world*/, Scene& /*scene*/) { m_dirty = true; }

bool raycast(World& world, const Vec3& origin, const Vec3& direction, double max_distance, RaycastHit& hit,
             bool include_triggers) {
    PhysicsSystem* physics = world.system<PhysicsSystem>();
    if (!physics) {
        hit = RaycastHit{};
        return false;
    }
    return physics->raycast(origin, direction, max_distance, hit, include_triggers);
}

}  // namespace engine
