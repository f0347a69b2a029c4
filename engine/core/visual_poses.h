// VisualPoses: where a moving object should be drawn this frame, between the poses of the last
// two fixed steps. Frames (60 Hz on most screens) and steps (50 Hz) do not line up, so drawing the
// last step's pose would make fast objects stutter; the renderer and the cameras ask here instead.
// The simulation never reads it. Physics supplies it for its bodies; without it, transforms stand.
#pragma once

#include "engine/core/quat.h"
#include "engine/core/vec3.h"

namespace engine {

class GameObject;

class VisualPoses {
public:
    virtual ~VisualPoses() = default;
    // The pose to draw object at, when it is a body moved by the last steps; false otherwise
    // (the object's transform is then what to draw).
    virtual bool pose(const GameObject& object, Vec3& position, Quat& rotation) const = 0;
};

}  // namespace engine
