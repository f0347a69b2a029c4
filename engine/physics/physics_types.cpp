/*
 * Makes physics available to a world: install_physics checks its arguments, registers the
 * component types and then adds a PhysicsSystem that owns the given backend.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/world.h"
#include "engine/physics/ball_joint.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/ground_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

void register_physics_types(TypeRegistry& types) {
    types.add<Rigidbody>();
    types.add<BoxCollider>();
    types.add<SphereCollider>();
    types.add<CapsuleCollider>();
    types.add<MeshCollider>();
    types.add<GroundCollider>();
    types.add<WheelCollider>();
    types.add<HingeJoint>();
    types.add<BallJoint>();
    types.add<FixedJoint>();
}

// Both checks come before any change, so a failed call leaves the world as it was. The backend is
// taken by value, so a refused one is destroyed rather than handed back. A second call for the
// same world reports an error instead of replacing the running system.
Status install_physics(World& world, std::unique_ptr<PhysicsBackend> backend) {
    if (world.system<PhysicsSystem>()) return Status::error("physics is already installed in this world");
    if (!backend) return Status::error("no physics backend");
    register_physics_types(world.types());
    world.add_system(std::make_unique<PhysicsSystem>(world, std::move(backend)));
    return Status::ok();
}

}  // namespace engine
