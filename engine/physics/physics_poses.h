// Poses and change keys that PhysicsSystem's scene sync and its step input/output share: a body's
// centre-of-mass frame, the key that changes with any transform on a path, and the pose a body
// record remembers so a script's move is told apart from the step's own.
#pragma once

#include <cstdint>

#include "engine/core/quat.h"
#include "engine/core/vec3.h"

namespace engine {

class GameObject;
class Rigidbody;
struct BodyRecord;

struct BodyFrame {
    Vec3 position;
    Quat rotation;
};

// A body's frame sits at its centre of mass, turned with its object.
BodyFrame body_frame(const Rigidbody& rb);

// Changes whenever a transform on the path from `from` up to (not including) `stop` changes, or
// the path itself does. Only ever compared for equality.
std::uint64_t chain_key(const GameObject& from, const GameObject* stop);

// The body's object as it stands now is where physics last put it.
void remember_pose(BodyRecord& record);

}  // namespace engine
