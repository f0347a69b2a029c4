// DrawList: what one frame draws, gathered from the world without touching the graphics library:
// every enabled MeshRenderer on an active object with its world matrix (composed down the
// hierarchy, so a scaled parent scales its children exactly; moving bodies between their steps), the sun (the first enabled
// directional light named "Sun", else the first directional one), other directional lights
// as fill, point and spot lights, and particle emitters. Its vectors keep their capacity, so a frame allocates
// nothing once the scene has been seen.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/light.h"

namespace engine {

class GameObject;
class MeshRenderer;
class ParticleEmitter;
class VisualPoses;
class World;

struct DrawItem {
    glm::mat4 model{1};
    const MeshRenderer* renderer = nullptr;
};

struct LightItem {
    const Light* light = nullptr;
    glm::vec3 position{0};
    glm::vec3 direction{0, 0, 1};  // where it shines
};

class DrawList {
public:
    void collect(World& world);

    const std::vector<DrawItem>& items() const { return m_items; }
    // The sun, or a null light when the scene has none.
    const LightItem& sun() const { return m_sun; }
    const std::vector<LightItem>& fill_lights() const { return m_fill; }
    const std::vector<LightItem>& local_lights() const { return m_local; }
    const std::vector<const ParticleEmitter*>& emitters() const { return m_emitters; }

private:
    void visit(const GameObject& object, const glm::mat4& parent);
    void add_light(const Light& light, const glm::mat4& world);

    std::vector<DrawItem> m_items;
    std::vector<LightItem> m_directional;
    std::vector<LightItem> m_fill;
    std::vector<LightItem> m_local;
    std::vector<const ParticleEmitter*> m_emitters;
    LightItem m_sun;
    // Moving bodies are drawn between their last two steps.
    const VisualPoses* m_poses = nullptr;
};

// The object's local matrix from its position, rotation and scale.
glm::mat4 local_matrix(const GameObject& object);
// Where the object is drawn: its parent's drawn matrix times its local one, or, for a body moving
// by steps, its pose between the last two (poses may be null).
glm::mat4 world_matrix(const GameObject& object, const glm::mat4& parent, const VisualPoses* poses);
// The same from the root down, for one object (the camera, which may ride on a truck).
glm::mat4 drawn_matrix(const GameObject& object, const VisualPoses* poses);

}  // namespace engine
