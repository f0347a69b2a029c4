// PhysicsSystem: the world's physics. Once per fixed step it brings the backend up to date with the
// scene (bodies and colliders that appeared, vanished, changed or were moved by scripts), passes on
// forces and wheel inputs, steps exactly once, writes dynamic bodies back to their transforms and
// then delivers the step's trigger and collision callbacks (see PhysicsEvents). Everything it keeps
// is ordered by ids given in scene order, so the same inputs give the same run bit for bit.
// Leans on engine/core for objects and on a PhysicsBackend (Bullet's or the null one, given to install_physics).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/core/visual_poses.h"
#include "engine/core/world_system.h"
#include "engine/physics/physics_events.h"
#include "engine/physics/raycast.h"

namespace engine {

class Collider;
class Component;
class Joint;
class PhysicsBackend;
class Rigidbody;
class World;
class PhysicsScan;
struct BodyRecord;
struct ColliderPlacement;
struct ColliderRecord;
struct JointRecord;
struct PhysicsRecords;
struct ScanCollider;

class PhysicsSystem final : public WorldSystem, public VisualPoses {
public:
    PhysicsSystem(World& world, std::unique_ptr<PhysicsBackend> backend);
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;
    ~PhysicsSystem() override;

    // Through a direction of any length; trigger volumes only when asked.
    bool raycast(const Vec3& origin, const Vec3& direction, double max_distance, RaycastHit& hit,
                 bool include_triggers = false);

    const Vec3& gravity() const { return m_gravity; }
    // A moving body between its last two steps, by how far game time is into the next one.
    bool pose(const GameObject& object, Vec3& position, Quat& rotation) const override;
    // The backend itself, for benchmarks that time a bare step of the same bodies.
    PhysicsBackend& backend() { return *m_backend; }
    void set_gravity(const Vec3& gravity);

    // A physics component appeared, vanished, was switched or written from outside: the next step
    // (or ray cast) looks at the scene again.
    static void notify(Component& component);

    void fixed_step(World& world, double dt) override;
    void component_destroyed(World& world, Component& component) override;
    void scene_switched(World& world, Scene& scene) override;

private:
    // Brings the backend up to date with the scene.
    void sync();
    void rescan();
    int id_of(int& id);
    std::map<int, ColliderPlacement> place_colliders(const PhysicsScan& scan);
    void drop_moved_colliders(const std::map<int, ColliderPlacement>& placements);
    void drop_departed_bodies(const PhysicsScan& scan);
    void build_bodies(const PhysicsScan& scan, const std::map<int, ColliderPlacement>& placements);
    bool owners_moved() const;
    int owner_of(const GameObject& object) const;
    void drop_collider(int id, ColliderRecord& record);
    void drop_body(int id, BodyRecord& record);
    void build_body(int id, BodyRecord& record, const std::vector<ScanCollider>& members);
    void add_static(int id, Collider& collider, int order);
    void update_bodies();
    void update_members(BodyRecord& body, bool& rebuild);
    bool same_shape(const ColliderRecord& record, int id) const;
    void update_statics();
    void rescan_joints(const std::vector<Joint*>& joints);
    void update_joint(JointRecord& record);
    void make_joint(JointRecord& record);
    void teleport(BodyRecord& record);
    void remember_pose(BodyRecord& record);
    bool describe(const Collider& collider, int id, const Vec3& scale, ShapeDesc& out) const;

    // Around the step.
    void apply_inputs();
    void apply_moves(BodyRecord& record);
    void apply_pushes(BodyRecord& record);
    void apply_wheel_inputs(const BodyRecord& record);
    void write_back();
    void read_wheels();
    bool lookup(int id, EventEnd& end) const;

    World& m_world;
    std::unique_ptr<PhysicsBackend> m_backend;
    std::unique_ptr<PhysicsRecords> m_records;
    PhysicsEvents m_events;
    PhysicsEvents::Lookup m_lookup;
    Vec3 m_gravity{0, -9.81, 0};
    bool m_dirty = true;
    int m_next_id = 1;
};

}  // namespace engine
