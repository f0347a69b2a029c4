// What PhysicsSystem remembers about each physics component between steps: the backend handles it
// made, the descriptions it last gave them and the transform keys it last saw, so it notices when
// a field or a transform changes. Shared by PhysicsSystem, its scene sync and its step input/output.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "engine/physics/backend_types.h"
#include "engine/physics/physics_scan.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;

enum class ColliderRole { Static, StaticTrigger, Solid, Trigger, Wheel };

// Where a scan found a collider should be.
struct ColliderPlacement {
    Collider* collider = nullptr;
    ColliderRole role = ColliderRole::Static;
    int body = 0;  // the Rigidbody's id; 0 when static
    int order = 0;
};

struct ColliderRecord {
    Collider* collider = nullptr;  // nullptr once destroyed, until the next rescan drops the record
    ColliderRole role = ColliderRole::Static;
    int body = 0;     // the Rigidbody's id; 0 when static
    StaticHandle static_handle;  // role Static, once built
    TriggerHandle trigger;       // roles StaticTrigger and Trigger, once built
    int wheel_index = 0;         // role Wheel: its index on its body's vehicle
    bool has_shape = false;
    ShapeDesc shape;  // as the backend has it: in the body's frame, or in the world
    WheelDesc wheel;
    Vec3 center;
    Vec3 scale;
    std::uint64_t key = 0;  // transforms from the collider up to its body (or the root)
    int order = 0;
};

// A drag as last read and the damping it gives; NaN matches no drag, so the first read converts.
struct DragSeen {
    float drag = std::numeric_limits<float>::quiet_NaN();
    double damping = 0;
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    BodyHandle handle;
    VehicleHandle vehicle;
    std::vector<int> members;  // collider ids in scene order
    BodySettings settings;
    Vec3 center_of_mass;
    Vec3 scale;
    std::uint64_t key = 0;  // transforms from the body's object up to the root
    Vec3 position;          // its object's pose when last seen
    Quat rotation;
    // The pose the step before the last one left it in, for drawing between steps.
    Vec3 previous_position;
    Quat previous_rotation;
    bool has_previous = false;
    int order = 0;
    int generation = 0;  // bumped when its frame changes, so joints on it are made again
    bool was_sleeping = false;
    DragSeen drag_seen;
    DragSeen angular_drag_seen;
};

struct JointRecord {
    Joint* joint = nullptr;
    JointHandle handle;
    int body_a = 0;  // Rigidbody ids; body_b 0 for the world
    int body_b = 0;
    int generation_a = -1;
    int generation_b = -1;
    JointDesc settings;  // kind and limits as the joint gave them
    Vec3 anchor;
    Vec3 axis;
    // The connected end, fixed the first time the joint is made: in the connected object's space,
    // or in the world.
    int connected_for = -1;
    Vec3 connected_anchor;
    Quat connected_frame;
};

struct PhysicsRecords {
    std::map<int, ColliderRecord> colliders;
    std::map<int, BodyRecord> bodies;
    std::map<int, JointRecord> joints;
    std::vector<int> body_order;  // Rigidbody ids in scene order
    std::vector<ScanHolder> holders;
    std::set<int> warned;  // colliders already reported as unusable
};

}  // namespace engine
