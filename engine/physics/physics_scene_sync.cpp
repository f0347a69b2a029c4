/*
 * Keeps the physics backend in step with the scene: bodies, colliders, triggers, vehicles and
 * joints are made, adjusted or removed to follow their components. While m_dirty is set, sync
 * first rescans the scene and reconciles the records with what PhysicsScan found. The update
 * methods then compare live fields and transform keys with m_records and pass on the differences.
 * Handles and last-seen values live in those records, so a backend call and its record have to
 * change together. Bodies are handled before joints, whose pivots are expressed in body frames.
 */
#include "engine/physics/physics_scene_sync.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/ground_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/physics_poses.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_scan.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {
namespace {

constexpr double kMinMass = 1e-4;
// What owner_of says of a collider whose Rigidbody is switched off.
constexpr int kSwitchedOff = -1;

// Mirrored objects have negative scale, while shape sizes need positive factors: (-2, 1, 1)
// becomes (2, 1, 1).
Vec3 abs_scale(const Transform& t) {
    const Vec3 s = t.lossy_scale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Bullet's damping keeps (1 - d)^dt of the velocity per step; drag keeps 1 - drag * dt.
double damping_of(double drag) {
    // Solving (1 - d)^dt = kept for d gives 1 - kept^(1/dt). With a step of 0.02, for example,
    // drag 1 keeps 0.98 per step, and 0.98^50 is about 0.364, so d is about 0.636. Negative drag
    // counts as 0.
    const double kept = 1 - std::max(0.0, drag) * Time::kFixedStep;
    // From drag * dt = 1 upwards nothing of the velocity is left. Returning here also keeps a
    // negative base away from std::pow, which would give NaN.
    if (kept <= 0) return 1;
    return std::clamp(1 - std::pow(kept, 1 / Time::kFixedStep), 0.0, 1.0);
}

// Read every step, so the powers are worked out again only when the drag changes.
double damping_for(float drag, DragSeen& seen) {
    if (drag != seen.drag) seen = {drag, damping_of(drag)};
    return seen.damping;
}

BodySettings settings_of(const Rigidbody& rb, BodyRecord& b) {
    BodySettings s;
    // A mass of zero or less is raised to kMinMass, because Bullet takes a mass of 0 to mean a
    // static body.
    s.mass = std::max(static_cast<double>(rb.mass), kMinMass);
    s.kinematic = rb.isKinematic;
    s.use_gravity = rb.useGravity;
    s.linear_damping = damping_for(rb.drag, b.drag_seen);
    s.angular_damping = damping_for(rb.angularDrag, b.angular_drag_seen);
    // A factor of 0 locks that world axis and 1 leaves it free, so freezing only Y gives (1, 0,
    // 1).
    s.linear_factor = {rb.freezePositionX ? 0.0 : 1.0, rb.freezePositionY ? 0.0 : 1.0, rb.freezePositionZ ? 0.0 : 1.0};
    s.angular_factor = {rb.freezeRotationX ? 0.0 : 1.0, rb.freezeRotationY ? 0.0 : 1.0, rb.freezeRotationZ ? 0.0 : 1.0};
    return s;
}

// The shape's pose: in the frame when there is one, else in the world.
void place(ShapeDesc& d, const Collider& c, const BodyFrame* frame) {
    const Transform& t = c.transform();
    const Quat q = t.rotation();
    // The offset is turned with the object but not scaled here, unlike center, which goes through
    // the whole transform.
    const Vec3 p = t.transform_point(c.center) + q * d.offset;
    if (!frame) {
        d.position = p;
        d.rotation = q;
        return;
    }
    // Undoing the frame's rotation and position gives body-local coordinates. With an unturned
    // frame at (1, 0, 0), a shape at world (3, 0, 0) lands at (2, 0, 0).
    const Quat inv = frame->rotation.inverse();
    d.position = inv * (p - frame->position);
    d.rotation = (inv * q).normalized();
}

void fill_wheel(WheelDesc& d, const WheelCollider& w) {
    // Fields are limited on the way to the backend and the component keeps its own values: a
    // radius of 0 becomes 0.01, a target position of 1.5 becomes 1, and negative springs, dampers
    // and frictions become 0.
    d.radius = std::max(static_cast<double>(w.radius), 0.01);
    d.suspension_distance = std::max(static_cast<double>(w.suspensionDistance), 0.0);
    d.target_position = std::clamp(static_cast<double>(w.suspensionSpring.targetPosition), 0.0, 1.0);
    d.spring = std::max(static_cast<double>(w.suspensionSpring.spring), 0.0);
    d.damper = std::max(static_cast<double>(w.suspensionSpring.damper), 0.0);
    d.forward_friction = std::max(static_cast<double>(w.forwardFriction), 0.0);
    d.sideways_friction = std::max(static_cast<double>(w.sidewaysFriction), 0.0);
}

Vec3 wheel_mount(const WheelCollider& w, const BodyFrame& f) {
    // The mount is relative to the centre of mass, not to the object's origin, so it has to be
    // worked out again when either the wheel or the body frame shifts against the other.
    return f.rotation.inverse() * (w.transform().transform_point(w.center) - f.position);
}

bool is_built(const ColliderRecord& c) { return c.static_handle.valid() || c.trigger.valid(); }

// update_statics uses this to pass over the colliders that update_members looks after.
bool moves_with_body(ColliderRole r) {
    return r == ColliderRole::Solid || r == ColliderRole::Trigger || r == ColliderRole::Wheel;
}

}  // namespace

void PhysicsSceneSync::sync() {
    // A rescan can reveal more to rescan (a collider turned into a trigger); twice settles it.
    for (int pass = 0; pass < 2; ++pass) {
        // Reparenting a collider can change its owner without anything appearing or vanishing, so
        // it is looked for here. With a rescan already due the search is skipped, since the rescan
        // works out the owners again.
        if (!m_dirty && owners_moved()) m_dirty = true;
        if (m_dirty) rescan();
        update_bodies();
        update_statics();
        // Joints go last because they compare body handles and generations, which update_bodies
        // may just have changed.
        for (auto& [id, record] : m_records.joints) update_joint(record);
        // If the second pass still leaves m_dirty set, the flag stays up and the next sync starts
        // with a rescan.
        if (!m_dirty) return;
    }
}

// ---- finding what the scene holds ----

void PhysicsSceneSync::rescan() {
    m_dirty = false;
    PhysicsScan scan(m_world);
    // owner_of searches this list between rescans, so it has to come from the same scan as the
    // placements.
    m_records.holders = scan.take_holders();
    const std::map<int, ColliderPlacement> placements = place_colliders(scan);
    // Colliders go before bodies: removing a body takes its triggers along, so their handles are
    // given back while the body still exists.
    drop_moved_colliders(placements);
    drop_departed_bodies(scan);
    build_bodies(scan, placements);
    for (const auto& [id, p] : placements) {
        // Statics that kept their place still have a record after drop_moved_colliders and are
        // left alone; only new or dropped ones are added.
        if (p.body == 0 && !m_records.colliders.count(id)) add_static(id, *p.collider, p.order);
    }
    rescan_joints(scan.joints());
}

int PhysicsSceneSync::id_of(int& id) {
    // An id of 0 means not numbered yet. Bodies, colliders and joints draw on the same counter, so
    // ids from different kinds do not clash in m_records.warned. The number is written into the
    // component, which keeps it across rescans.
    if (!id) id = m_next_id++;
    return id;
}

// Where each collider found by the scan belongs now.
std::map<int, ColliderPlacement> PhysicsSceneSync::place_colliders(const PhysicsScan& scan) {
    std::map<int, ColliderPlacement> out;
    for (const ScanBody& b : scan.bodies()) {
        const int body = id_of(b.rigidbody->m_id);
        for (const ScanCollider& c : b.colliders) {
            const int id = id_of(c.collider->m_id);
            ColliderRole role = c.collider->isTrigger ? ColliderRole::Trigger : ColliderRole::Solid;
            // The wheel role overrides the trigger flag, so isTrigger has no effect on a wheel.
            if (dynamic_cast<WheelCollider*>(c.collider)) role = ColliderRole::Wheel;
            if (role == ColliderRole::Solid && dynamic_cast<GroundCollider*>(c.collider)) {
                // insert reports true only for an id not yet in the set, which limits the message
                // to one per collider instead of one per rescan.
                if (m_records.warned.insert(id).second) {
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
        // Body 0 marks a collider without a Rigidbody; rescan picks out the placements for
        // add_static by it.
        out[id] = {c.collider, c.collider->isTrigger ? ColliderRole::StaticTrigger : ColliderRole::Static, 0, c.order};
    }
    return out;
}

// Colliders that left, or now belong to another body or play another role.
void PhysicsSceneSync::drop_moved_colliders(const std::map<int, ColliderPlacement>& placements) {
    auto& colliders = m_records.colliders;
    for (auto it = colliders.begin(); it != colliders.end();) {
        auto p = placements.find(it->first);
        ColliderRecord& c = it->second;
        // A destroyed collider has a null pointer in its record, so it fails this test and is
        // dropped.
        if (p != placements.end() && c.collider == p->second.collider && c.role == p->second.role &&
            c.body == p->second.body) {
            // Objects added or removed elsewhere shift the scene order, so it is refreshed even
            // though nothing else about the collider changed.
            c.order = p->second.order;
            ++it;
            continue;
        }
        drop_collider(it->first, c);
        it = colliders.erase(it);
    }
}

// Bodies that left take their vehicle, triggers and joints with them.
void PhysicsSceneSync::drop_departed_bodies(const PhysicsScan& scan) {
    std::set<int> live;
    for (const ScanBody& b : scan.bodies()) live.insert(b.rigidbody->m_id);
    auto& bodies = m_records.bodies;
    for (auto it = bodies.begin(); it != bodies.end();) {
        // A record whose Rigidbody was destroyed holds nullptr and is dropped whatever the scan
        // found.
        if (live.count(it->first) && it->second.rigidbody) {
            ++it;
            continue;
        }
        drop_body(it->first, it->second);
        it = bodies.erase(it);
    }
}

void PhysicsSceneSync::build_bodies(const PhysicsScan& scan, const std::map<int, ColliderPlacement>& placements) {
    PhysicsRecords& r = m_records;
    // The order is rebuilt from the scan because the bodies map is sorted by id, which follows
    // numbering and not the scene.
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
            // Colliders that place_colliders turned away, such as a solid GroundCollider, have no
            // placement and stay out of the body.
            if (p == placements.end() || p->second.body != id) continue;
            members.push_back(c);
            ids.push_back(c.collider->m_id);
        }
        if (!record.handle.valid() || ids != record.members) build_body(id, record, members);
    }
}

bool PhysicsSceneSync::owners_moved() const {
    for (const auto& [id, c] : m_records.colliders) {
        // The key comparison comes first so that the climb through the parents is made only for
        // colliders whose path changed. A static platform that merely moved has a new key but
        // still owner 0, so it causes no rescan and is left to update_statics.
        if (c.collider && !same_path(c) && owner_of(c.collider->game_object()) != c.body) return true;
    }
    return false;
}

// Whether the path from the collider up to its body (or the root) is the one last seen, transforms
// untouched. A Rigidbody that comes or goes on that path marks the scene for a rescan itself, so
// along the same path the owner is the same.
bool PhysicsSceneSync::same_path(const ColliderRecord& c) const {
    // The key runs up to the root for a static collider but stops below the body's object for a
    // carried one, so a body's own motion does not count as a change of path.
    if (!c.body) return chain_key(c.collider->game_object(), nullptr) == c.key;
    const auto b = m_records.bodies.find(c.body);
    if (b == m_records.bodies.end() || !b->second.rigidbody) return false;
    return chain_key(c.collider->game_object(), &b->second.rigidbody->game_object()) == c.key;
}

// The id of the Rigidbody a collider on this object moves with: 0 for none, kSwitchedOff when it is off.
int PhysicsSceneSync::owner_of(const GameObject& object) const {
    const auto& holders = m_records.holders;
    for (const GameObject* o = &object; o; o = o->parent()) {
        // The binary search needs the same std::less ordering that PhysicsScan sorted the holders
        // with.
        auto it = std::lower_bound(holders.begin(), holders.end(), o, [](const ScanHolder& h, const GameObject* x) {
            return std::less<const GameObject*>()(h.object, x);
        });
        if (it == holders.end() || it->object != o) continue;
        // The nearest holder decides, even when it is switched off: the collider then belongs to
        // nothing, not to a Rigidbody further up. kSwitchedOff matches no recorded body, since
        // those are 0 or an id, so owners_moved reports a move.
        return it->rigidbody ? it->rigidbody->m_id : kSwitchedOff;
    }
    return 0;
}

void PhysicsSceneSync::drop_collider(int id, ColliderRecord& c) {
    // Both callers' records are still in the map at this point; the erase follows after this
    // method returns.
    m_events.collider_removed(id, m_lookup);
    if (c.static_handle.valid()) m_backend.remove_static(c.static_handle);
    if (c.trigger.valid()) m_backend.remove_trigger(c.trigger);
    // The pointer is null once the collider is destroyed, so only a surviving wheel has its state
    // cleared.
    if (c.role == ColliderRole::Wheel && c.collider) static_cast<WheelCollider&>(*c.collider).set_state(nullptr);
    // A solid or wheel leaves its body's list, so the body is rebuilt without it.
    c.static_handle = {};
    c.trigger = {};
}

void PhysicsSceneSync::drop_body(int id, BodyRecord& b) {
    if (b.handle.valid()) m_backend.remove_body(b.handle);
    // The backend took the body's joints with it.
    for (auto& [jid, j] : m_records.joints) {
        // Clearing the handle stops update_joint from removing a joint the backend no longer has,
        // and makes it build a new one when the body returns. Generations alone would not do: a
        // returning body gets a fresh record that counts from 0 again and could match the old
        // number.
        if (j.body_a == id || j.body_b == id) j.handle = {};
    }
    b.handle = {};
    b.vehicle = {};
}

bool PhysicsSceneSync::describe(const Collider& collider, int id, const Vec3& scale, ShapeDesc& out) const {
    // Starting from a fresh description keeps values from an earlier shape out of the comparison
    // with the new one.
    out = ShapeDesc{};
    out.collider = id;
    out.material = collider.material;
    if (collider.describe(out, scale)) return true;
    if (m_records.warned.insert(id).second) {
        m_world.log().write(collider.type_info().name() + " on " + collider.game_object().path() +
                            " has no usable shape");
    }
    return false;
}

void PhysicsSceneSync::build_body(int id, BodyRecord& b, const std::vector<ScanCollider>& members) {
    PhysicsRecords& r = m_records;
    Rigidbody& rb = *b.rigidbody;
    // Its triggers and vehicle are made again below.
    for (int member : b.members) {
        auto it = r.colliders.find(member);
        // Triggers are the only members with a backend handle of their own; solids go in with the
        // body's shapes and wheels with its vehicle. find is used because a listed member may
        // already have lost its record, and operator[] would bring back an empty one.
        if (it == r.colliders.end() || it->second.role != ColliderRole::Trigger || !it->second.trigger.valid()) continue;
        m_backend.remove_trigger(it->second.trigger);
        it->second.trigger = {};
    }
    if (b.vehicle.valid()) m_backend.remove_vehicle(b.vehicle);
    b.vehicle = {};

    const BodyFrame f = body_frame(rb);
    b.center_of_mass = rb.centerOfMass;
    b.scale = abs_scale(rb.transform());
    b.settings = settings_of(rb, b);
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
        // Stops below the body's object, so a collider on that very object has an empty path and a
        // constant key.
        c.key = chain_key(m.collider->game_object(), &rb.game_object());
        b.members.push_back(cid);
        if (c.role == ColliderRole::Wheel) {
            const auto& wheel = static_cast<const WheelCollider&>(*m.collider);
            c.wheel = WheelDesc{};
            c.wheel.collider = cid;
            fill_wheel(c.wheel, wheel);
            c.wheel.mount = wheel_mount(wheel, f);
            // The index counts wheels only, matching the position in the list given to
            // add_vehicle. For members box, wheel, wheel the indices are 0 and 1, and set_wheel
            // later relies on them.
            c.wheel_index = static_cast<int>(wheels.size());
            wheels.push_back(c.wheel);
            continue;
        }
        // A member without a usable shape keeps its record and its place in the list, so
        // update_members can notice when its fields begin to describe one.
        c.has_shape = describe(*m.collider, cid, c.scale, c.shape);
        if (c.has_shape) place(c.shape, *m.collider, &f);
        if (c.has_shape && c.role == ColliderRole::Solid) solids.push_back(c.shape);
    }
    if (!b.handle.valid()) {
        const BodyDesc desc{f.position, f.rotation, b.settings, rb.m_velocity, rb.m_angular_velocity};
        b.handle = m_backend.add_body(desc, solids);
        b.was_sleeping = false;
    } else {
        m_backend.set_body_shapes(b.handle, solids);
    }
    // Joint pivots are stored relative to the body frame, so a new generation tells update_joint
    // to make the joints on this body again.
    ++b.generation;
    // Triggers and the vehicle attach to b.handle, so they have to wait until the body exists.
    for (int member : b.members) {
        ColliderRecord& c = r.colliders[member];
        if (c.role == ColliderRole::Trigger && c.has_shape) c.trigger = m_backend.add_trigger(c.shape, b.handle);
    }
    if (!wheels.empty()) b.vehicle = m_backend.add_vehicle(b.handle, wheels);
}

void PhysicsSceneSync::add_static(int id, Collider& collider, int order) {
    ColliderRecord& c = m_records.colliders[id];
    c.collider = &collider;
    c.role = collider.isTrigger ? ColliderRole::StaticTrigger : ColliderRole::Static;
    c.body = 0;
    c.order = order;
    c.center = collider.center;
    c.scale = abs_scale(collider.transform());
    c.key = chain_key(collider.game_object(), nullptr);
    c.static_handle = {};
    c.trigger = {};
    c.has_shape = describe(collider, id, c.scale, c.shape);
    // The record stays without a backend object, and update_statics builds one once the collider
    // describes a usable shape.
    if (!c.has_shape) return;
    place(c.shape, collider, nullptr);
    build_static(c, c.shape);
}

// A collider without a body goes in as a static shape or a static trigger volume.
void PhysicsSceneSync::build_static(ColliderRecord& c, const ShapeDesc& shape) {
    if (c.role == ColliderRole::Static) {
        c.static_handle = m_backend.add_static(shape);
    } else {
        // An empty BodyHandle means the volume is attached to no body and stays where its pose
        // puts it.
        c.trigger = m_backend.add_trigger(shape, BodyHandle());
    }
}

// ---- noticing changes between rescans ----

void PhysicsSceneSync::update_bodies() {
    for (int id : m_records.body_order) {
        BodyRecord& b = m_records.bodies[id];
        Rigidbody* rb = b.rigidbody;
        // A destroyed Rigidbody leaves a null pointer in its record until the next rescan removes
        // it.
        if (!rb || !b.handle.valid()) continue;
        const BodySettings s = settings_of(*rb, b);
        if (s != b.settings) {
            m_backend.set_body_settings(b.handle, s);
            b.settings = s;
        }
        bool rebuild = rb->centerOfMass != b.center_of_mass;
        const std::uint64_t key = chain_key(rb->game_object(), nullptr);
        if (key != b.key) {
            b.key = key;
            // The members' keys stop below this object, so a change of its scale shows up only
            // here, although it resizes every shape the body carries.
            if (abs_scale(rb->transform()) != b.scale) rebuild = true;
            // Writing back the pose it already had is no teleport.
            const Transform& t = rb->transform();
            // The key says only that some transform on the path was touched. Comparing the pose
            // keeps an untouched position and rotation from costing the body its velocity.
            if (t.position() != b.position || t.rotation() != b.rotation) teleport(b);
        }
        update_members(b, rebuild);
        if (!rebuild || m_dirty) continue;
        std::vector<ScanCollider> members;
        for (int member : b.members) {
            const ColliderRecord& c = m_records.colliders[member];
            if (c.collider) members.push_back({c.collider, c.order});
        }
        build_body(id, b, members);
    }
}

// rebuild is only ever raised here, never lowered, so a reason found by the caller survives.
void PhysicsSceneSync::update_members(BodyRecord& b, bool& rebuild) {
    const Rigidbody& rb = *b.rigidbody;
    for (int member : b.members) {
        ColliderRecord& c = m_records.colliders[member];
        if (!c.collider) continue;
        if (c.role != ColliderRole::Wheel && c.collider->isTrigger != (c.role == ColliderRole::Trigger)) {
            m_dirty = true;
            return;
        }
        const std::uint64_t key = chain_key(c.collider->game_object(), &rb.game_object());
        // The key covers transforms from the collider up to just below the body, so a body that
        // drives around does not mark its members as moved.
        const bool moved = key != c.key || c.collider->center != c.center;
        c.key = key;
        c.center = c.collider->center;
        if (c.role == ColliderRole::Wheel) {
            const auto& wheel = static_cast<const WheelCollider&>(*c.collider);
            WheelDesc fresh = c.wheel;
            fill_wheel(fresh, wheel);
            if (moved) fresh.mount = wheel_mount(wheel, body_frame(rb));
            // Wheel changes go straight to the vehicle, without rebuilding the body or its joints.
            // An unchanged description costs no backend call.
            if (fresh == c.wheel) continue;
            c.wheel = fresh;
            if (b.vehicle.valid()) m_backend.set_wheel(b.vehicle, c.wheel_index, fresh);
            continue;
        }
        if (!moved && same_shape(c)) continue;
        rebuild = true;
        if (moved) c.scale = abs_scale(c.collider->transform());
    }
}

// Whether the collider still describes the shape it was built with (its pose aside).
bool PhysicsSceneSync::same_shape(const ColliderRecord& c) const {
    return c.collider->still_describes(c.shape, c.has_shape, c.scale);
}

void PhysicsSceneSync::update_statics() {
    for (auto& [id, c] : m_records.colliders) {
        if (!c.collider || moves_with_body(c.role)) continue;
        // A static shape and a trigger volume are different backend objects, so the switch is left
        // to a rescan, which drops the record and adds the collider again in its new role.
        if (c.collider->isTrigger != (c.role == ColliderRole::StaticTrigger)) {
            m_dirty = true;
            continue;
        }
        const std::uint64_t key = chain_key(c.collider->game_object(), nullptr);
        const bool moved = key != c.key || c.collider->center != c.center;
        if (!moved && same_shape(c)) continue;
        c.key = key;
        c.center = c.collider->center;
        const Vec3 scale = moved ? abs_scale(c.collider->transform()) : c.scale;
        ShapeDesc fresh;
        const bool has = describe(*c.collider, id, scale, fresh);
        if (has) place(fresh, *c.collider, nullptr);
        // Nothing goes to the backend if there is still no shape, or if the new description equals
        // the old one down to its pose, as after two moves that cancel out.
        if (has == c.has_shape && (!has || fresh == c.shape)) continue;
        // The old shape put in the new pose: if it equals the fresh description, only the pose
        // differs and the built object can be moved instead of replaced.
        ShapeDesc posed = c.shape;
        posed.position = fresh.position;
        posed.rotation = fresh.rotation;
        const bool only_moved = has && c.has_shape && is_built(c) && posed == fresh;
        c.scale = scale;
        c.shape = fresh;
        c.has_shape = has;
        if (only_moved) {
            if (c.role == ColliderRole::Static) m_backend.set_static_pose(c.static_handle, fresh.position, fresh.rotation);
            else m_backend.set_trigger_pose(c.trigger, fresh.position, fresh.rotation);
            continue;
        }
        // Size, material or usability changed, so the old object is removed first. Clearing the
        // handles matters when no shape follows, because is_built and drop_collider go by them.
        if (c.static_handle.valid()) m_backend.remove_static(c.static_handle);
        if (c.trigger.valid()) m_backend.remove_trigger(c.trigger);
        c.static_handle = {};
        c.trigger = {};
        if (!has) continue;
        build_static(c, fresh);
    }
}

void PhysicsSceneSync::teleport(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    // Scripts teleport trucks to a start line: they arrive at rest unless told otherwise.
    if (!rb.m_velocity_set) {
        rb.m_velocity = {};
        rb.m_angular_velocity = {};
    }
    const BodyFrame f = body_frame(rb);
    m_backend.teleport_body(b.handle, f.position, f.rotation, rb.m_velocity, rb.m_angular_velocity);
    // Without this, a later write of the same pose would still differ from the remembered one and
    // count as another teleport.
    remember_pose(b);
}

// ---- joints ----

void PhysicsSceneSync::rescan_joints(const std::vector<Joint*>& joints) {
    PhysicsRecords& r = m_records;
    std::set<int> live;
    for (Joint* j : joints) {
        if (!j->m_id) j->m_id = m_next_id++;
        live.insert(j->m_id);
    }
    for (auto it = r.joints.begin(); it != r.joints.end();) {
        // Joints that are switched off or gone are missing from the scan, and a destroyed one has
        // a null pointer; both lose their backend joint here.
        if (live.count(it->first) && it->second.joint) {
            ++it;
            continue;
        }
        if (it->second.handle.valid()) m_backend.remove_joint(it->second.handle);
        it = r.joints.erase(it);
    }
    for (Joint* j : joints) {
        JointRecord& record = r.joints[j->m_id];
        record.joint = j;
        const Rigidbody* own = j->game_object().get_component<Rigidbody>();
        // The body is kept as an id, so update_joint can look it up afresh and wait while it has
        // no record. Making the joint is left to update_joint, later in the same pass.
        record.body_a = own ? own->m_id : 0;
    }
}

void PhysicsSceneSync::update_joint(JointRecord& record) {
    const Joint* j = record.joint;
    if (!j) return;
    const PhysicsRecords& r = m_records;
    auto body = [&r](int id) -> const BodyRecord* {
        auto it = r.bodies.find(id);
        return it != r.bodies.end() && it->second.rigidbody && it->second.handle.valid() ? &it->second : nullptr;
    };
    const BodyRecord* a = body(record.body_a);
    if (!record.body_a && m_records.warned.insert(j->m_id).second) {
        m_world.log().write(j->type_info().name() + " on " + j->game_object().path() + " has no Rigidbody to hold");
    }
    const Rigidbody* connected = j->connectedBody.get();
    // A connected body that is not simulated gives nullptr here, just like no connected body at
    // all; usable tells the two apart, so such a joint waits instead of being pinned to the world.
    const BodyRecord* b = connected ? body(connected->m_id) : nullptr;
    // A joint waits until both of its bodies are simulated.
    const bool usable = a && (!connected || b);
    JointDesc settings;
    j->describe(settings);
    settings.collide_connected = j->enableCollision;
    const int body_b = b ? connected->m_id : 0;
    // Limits, anchor, axis, connected body or either body's generation can each force a remake. A
    // new record has generations of -1, which no body has, and the world end counts as generation
    // 0.
    const bool same = usable && record.handle.valid() && settings == record.settings && j->anchor == record.anchor &&
                      j->axis == record.axis && body_b == record.body_b && record.generation_a == a->generation &&
                      record.generation_b == (b ? b->generation : 0);
    if (same) return;
    if (record.handle.valid()) m_backend.remove_joint(record.handle);
    // Cleared before the early return, so a joint left waiting does not have its old handle
    // removed a second time.
    record.handle = {};
    if (!usable) return;
    record.settings = settings;
    record.anchor = j->anchor;
    record.axis = j->axis;
    record.body_b = body_b;
    record.generation_a = a->generation;
    record.generation_b = b ? b->generation : 0;
    make_joint(record);
}

void PhysicsSceneSync::make_joint(JointRecord& record) {
    const PhysicsRecords& r = m_records;
    const BodyRecord& a = r.bodies.at(record.body_a);
    const Rigidbody& ra = *a.rigidbody;
    const Transform& ta = ra.transform();
    const Vec3 anchor = ta.transform_point(record.anchor);
    Vec3 axis = (ta.rotation() * record.axis).normalized();
    // An axis that comes out as zero gives no direction to turn about, so the object's right
    // direction stands in.
    if (axis == Vec3{}) axis = ta.right();

    // The ends are filled in on a copy. record.settings has to stay as the joint described it,
    // because update_joint compares it with a fresh description on each pass.
    JointDesc d = record.settings;
    const BodyFrame fa = body_frame(ra);
    d.body_a = a.handle;
    d.pivot_a = fa.rotation.inverse() * (anchor - fa.position);
    d.axis_a = fa.rotation.inverse() * axis;
    if (record.body_b) {
        const BodyRecord& b = r.bodies.at(record.body_b);
        const Transform& tb = b.rigidbody->transform();
        // connected_for starts at -1, is 0 for the world and otherwise a body id, so the connected
        // end is captured only when that target changes. A door that has swung 30 degrees when its
        // limits are edited therefore keeps its original rest pose.
        if (record.connected_for != record.body_b) {
            record.connected_for = record.body_b;
            record.connected_anchor = tb.inverse_transform_point(anchor);
            record.connected_frame = (tb.rotation().inverse() * ta.rotation()).normalized();
        }
        const BodyFrame fb = body_frame(*b.rigidbody);
        d.body_b = b.handle;
        // The anchor is kept in the connected object's space and turned into a pivot on each
        // remake, so it follows a changed centre of mass or scale.
        d.pivot_b = fb.rotation.inverse() * (tb.transform_point(record.connected_anchor) - fb.position);
        d.frame_b = record.connected_frame;
    } else {
        if (record.connected_for != 0) {
            record.connected_for = 0;
            record.connected_anchor = anchor;
            record.connected_frame = ta.rotation();
        }
        d.body_b = {};
        // With no second body, the pivot and frame are plain world values, as captured when the
        // joint was first tied to the world.
        d.pivot_b = record.connected_anchor;
        d.frame_b = record.connected_frame;
    }
    record.handle = m_backend.add_joint(d);
}

}  // namespace engine
