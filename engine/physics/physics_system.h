// PhysicsSystem: the world's physics. Once per fixed step it brings the backend up to date with the
// scene (bodies and colliders that appeared, vanished, changed or were moved by scripts: see
// PhysicsSceneSync), passes on forces and wheel inputs, steps exactly once, writes dynamic bodies
// back to their transforms (PhysicsStepIO) and then delivers the step's trigger and collision
// callbacks (see PhysicsEvents). Everything it keeps is ordered by ids given in scene order, so
// the same inputs give the same run bit for bit. Leans on engine/core for objects and on a
// PhysicsBackend (Bullet's or the null one, given to install_physics).
#pragma once

#include <memory>

#include "engine/core/vec3.h"
#include "engine/core/visual_poses.h"
#include "engine/core/world_system.h"
#include "engine/physics/physics_events.h"
#include "engine/physics/raycast.h"

namespace engine {

class Component;
class PhysicsBackend;
class PhysicsSceneSync;
class PhysicsStepIO;
class World;
struct PhysicsRecords;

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
    bool lookup(int id, EventEnd& end) const;

    World& m_world;
    std::unique_ptr<PhysicsBackend> m_backend;
    std::unique_ptr<PhysicsRecords> m_records;
    PhysicsEvents m_events;
    PhysicsEvents::Lookup m_lookup;
    // Before each step, the scene into the backend; around it, the step's inputs and results.
    std::unique_ptr<PhysicsSceneSync> m_sync;
    std::unique_ptr<PhysicsStepIO> m_step;
    Vec3 m_gravity{0, -9.81, 0};
};

}  // namespace engine
