/*
 * Runs the fixed physics step and answers ray casts and drawing poses from the same records. Scene
 * changes arrive through notify, component_destroyed and scene_switched, which mark the sync
 * dirty; the scene is then walked again at the next step or ray cast. Records hold raw component
 * pointers, so destruction has to clear them at once, while the records themselves stay until a
 * later sync. Ids link backend reports to components, and id 0 means that none was given yet.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_scene_sync.h"
#include "engine/physics/physics_step_io.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// The sync and step helpers keep references to the backend and records, and the sync also to
// m_events and m_lookup, so those members must be constructed first and outlive them.
PhysicsSystem::PhysicsSystem(World& world, std::unique_ptr<PhysicsBackend> backend)
    : m_world(world),
      m_backend(std::move(backend)),
      m_records(std::make_unique<PhysicsRecords>()),
      m_lookup([this](int id, EventEnd& end) { return lookup(id, end); }),
      m_sync(std::make_unique<PhysicsSceneSync>(world, *m_backend, *m_records, m_events, m_lookup)),
      m_step(std::make_unique<PhysicsStepIO>(*m_backend, *m_records)) {
    m_backend->set_gravity(m_gravity);
    m_world.set_visual_poses(this);
}

PhysicsSystem::~PhysicsSystem() {
    // Another provider may have been installed since; that one is left in place.
    if (m_world.visual_poses() == this) m_world.set_visual_poses(nullptr);
}

// Blends the poses before and after the latest step. With step_fraction 0.25, a body that went
// from x = 2 to x = 4 is drawn at x = 2.5. On false, position and rotation are left untouched.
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
    // A world without a PhysicsSystem ignores the notice.
    if (PhysicsSystem* s = component.world().system<PhysicsSystem>()) s->m_sync->mark_dirty();
}

void PhysicsSystem::set_gravity(const Vec3& gravity) {
    m_gravity = gravity;
    m_backend->set_gravity(gravity);
}

// ---- the step ----

void PhysicsSystem::fixed_step(World& /*world*/, double dt) {
    // The order matters: the sync creates the bodies that inputs are applied to, and results are
    // read back before events are gathered. Callbacks come last, so game code runs once transforms
    // and velocities already show this step.
    m_sync->sync();
    m_step->apply_inputs();
    m_backend->step(dt);
    m_step->read_results();
    std::vector<std::pair<int, int>> overlaps;
    m_backend->overlaps(overlaps);
    m_events.overlaps(std::move(overlaps), m_lookup);
    std::vector<ContactReport> contacts;
    m_backend->contacts(contacts);
    m_events.contacts(std::move(contacts), m_lookup);
    m_events.deliver();
}

// ---- queries and hooks ----

bool PhysicsSystem::raycast(const Vec3& origin, const Vec3& direction, double max_distance, RaycastHit& hit,
                            bool include_triggers) {
    hit = RaycastHit{};
    const Vec3 dir = direction.normalized();
    // Written as a negation so that a NaN distance is refused too.
    if (dir == Vec3{} || !(max_distance > 0)) return false;
    // Lets the ray see whatever scripts changed since the last step.
    m_sync->sync();
    const PhysicsRecords& r = *m_records;
    // Refuses colliders that were destroyed or switched off; anything it accepts has a record,
    // which the at() below relies on.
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
    // A body id of 0 marks a collider that belongs to no body.
    if (c.body) hit.rigidbody = r.bodies.at(c.body).rigidbody;
    return true;
}

// Resolves a collider id into an event end, or returns false once its component is gone.
// body_object is filled only if the Rigidbody sits on a different object than the collider;
// otherwise it stays null and body_order equals the collider's own order.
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
        // Must come before the pointer is cleared: lookup fails for a null collider, and the
        // events could then no longer resolve this one.
        m_events.collider_destroyed(collider->m_id, m_lookup);
        auto it = r.colliders.find(collider->m_id);
        if (it != r.colliders.end()) it->second.collider = nullptr;
        m_sync->mark_dirty();
        return;
    }
    if (auto* rb = dynamic_cast<Rigidbody*>(&component)) {
        if (!rb->m_id) return;
        auto it = r.bodies.find(rb->m_id);
        if (it != r.bodies.end()) it->second.rigidbody = nullptr;
        // Holders keep the raw Rigidbody pointer as well, which would dangle after this call.
        std::erase_if(r.holders, [rb](const ScanHolder& h) { return h.rigidbody == rb; });
        m_sync->mark_dirty();
        return;
    }
    if (auto* joint = dynamic_cast<Joint*>(&component)) {
        if (!joint->m_id) return;
        auto it = r.joints.find(joint->m_id);
        if (it != r.joints.end()) it->second.joint = nullptr;
        m_sync->mark_dirty();
    }
}

void PhysicsSystem::scene_switched(World& /*world*/, Scene& /*scene*/) { m_sync->mark_dirty(); }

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
