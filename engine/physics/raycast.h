// Ray casts for game code: the nearest enabled collider on an active object along a ray.
#pragma once

#include "engine/core/vec3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class World;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    double distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
    GameObject* object = nullptr;    // the collider's object
};

// Through the world's PhysicsSystem; false without one. Trigger volumes only when asked.
bool raycast(World& world, const Vec3& origin, const Vec3& direction, double max_distance, RaycastHit& hit,
             bool include_triggers = false);

}  // namespace engine
