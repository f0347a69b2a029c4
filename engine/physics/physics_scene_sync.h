// PhysicsSceneSync: keeps the backend up to date with the scene before every step and ray cast.
// After something appeared, vanished or was switched (a rescan) it places every collider on its
// body or among the statics, builds and drops bodies, triggers, vehicles and joints; between
// rescans it notices changed fields and moved transforms and rebuilds, re-poses or teleports only
// what changed. Ids go to components in scene order, so the same scene gives the same backend.
// Leans on PhysicsScan and PhysicsRecords; a collider leaving reports its exits to PhysicsEvents.
#pragma once

#include <map>
#include <vector>

#include "engine/physics/physics_events.h"

namespace engine {

class Collider;
class GameObject;
class Joint;
class PhysicsBackend;
class PhysicsScan;
class World;
struct BodyRecord;
struct ColliderPlacement;
struct ColliderRecord;
struct JointRecord;
struct PhysicsRecords;
struct ScanCollider;
struct ShapeDesc;
struct Vec3;

class PhysicsSceneSync {
public:
    PhysicsSceneSync(World& world, PhysicsBackend& backend, PhysicsRecords& records, PhysicsEvents& events,
                     const PhysicsEvents::Lookup& lookup)
        : m_world(world), m_backend(backend), m_records(records), m_events(events), m_lookup(lookup) {}

    void sync();
    // Something appeared, vanished or was switched: the next sync walks the scene again.
    void mark_dirty() { m_dirty = true; }

private:
    void rescan();
    int id_of(int& id);
    std::map<int, ColliderPlacement> place_colliders(const PhysicsScan& scan);
    void drop_moved_colliders(const std::map<int, ColliderPlacement>& placements);
    void drop_departed_bodies(const PhysicsScan& scan);
    void build_bodies(const PhysicsScan& scan, const std::map<int, ColliderPlacement>& placements);
    bool owners_moved() const;
    bool same_path(const ColliderRecord& record) const;
    int owner_of(const GameObject& object) const;
    void drop_collider(int id, ColliderRecord& record);
    void drop_body(int id, BodyRecord& record);
    void build_body(int id, BodyRecord& record, const std::vector<ScanCollider>& members);
    void add_static(int id, Collider& collider, int order);
    void build_static(ColliderRecord& record, const ShapeDesc& shape);
    void update_bodies();
    void update_members(BodyRecord& body, bool& rebuild);
    bool same_shape(const ColliderRecord& record) const;
    void update_statics();
    void rescan_joints(const std::vector<Joint*>& joints);
    void update_joint(JointRecord& record);
    void make_joint(JointRecord& record);
    void teleport(BodyRecord& record);
    bool describe(const Collider& collider, int id, const Vec3& scale, ShapeDesc& out) const;

    World& m_world;
    PhysicsBackend& m_backend;
    PhysicsRecords& m_records;
    PhysicsEvents& m_events;
    const PhysicsEvents::Lookup& m_lookup;
    bool m_dirty = true;
    int m_next_id = 1;
};

}  // namespace engine
