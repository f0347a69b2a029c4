/*
 * Turns the object trees of the world's two scenes into flat lists for one frame. collect()
 * empties the lists, then visit() walks down from each root, handing every child its parent's
 * finished matrix so that no ancestor is multiplied twice. add_light() splits the lights by type,
 * and the sun is picked only after the walk, when all directional lights are known. The lists hold
 * plain pointers to components, so they hold good only while those components live.
 */
#include "engine/render/gl/draw_list.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/visual_poses.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"

namespace engine {

glm::mat4 local_matrix(const GameObject& object) {
    const Transform& t = object.transform();
    const Vec3& p = t.local_position();
    const Quat& q = t.local_rotation();
    const Vec3& s = t.local_scale();
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(p.x, p.y, p.z));
    // The quaternion constructor takes w first, not x.
    m *= glm::mat4_cast(glm::quat(static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y),
                                  static_cast<float>(q.z)));
    // Scale is multiplied in last, so it acts on a vertex first, then rotation, then translation.
    return glm::scale(m, glm::vec3(s.x, s.y, s.z));
}

namespace {

glm::mat4 pose_matrix(const Vec3& p, const Quat& q, const Vec3& s) {
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(p.x, p.y, p.z));
    m *= glm::mat4_cast(glm::quat(static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y),
                                  static_cast<float>(q.z)));
    return glm::scale(m, glm::vec3(s.x, s.y, s.z));
}

}  // namespace

glm::mat4 world_matrix(const GameObject& object, const glm::mat4& parent, const VisualPoses* poses) {
    Vec3 p;
    Quat q;
    // A pose from VisualPoses stands in for the whole chain of parents, so the parent matrix is
    // left out and the scale has to be the accumulated one.
    if (poses && poses->pose(object, p, q)) return pose_matrix(p, q, object.transform().lossy_scale());
    return parent * local_matrix(object);
}

glm::mat4 drawn_matrix(const GameObject& object, const VisualPoses* poses) {
    // Climbs to the root by recursion and multiplies on the way back. Unlike visit(), it does not
    // look at whether the objects are active.
    const glm::mat4 parent = object.parent() ? drawn_matrix(*object.parent(), poses) : glm::mat4(1);
    return world_matrix(object, parent, poses);
}

void DrawList::collect(World& world) {
    // Must be set before the walk, since visit() reads it for each object.
    m_poses = world.visual_poses();
    m_items.clear();
    m_directional.clear();
    m_fill.clear();
    m_local.clear();
    m_emitters.clear();
    m_sun = LightItem{};
    for (Scene* scene : {&world.scene(), &world.persistent()}) {
        for (const auto& root : scene->roots()) visit(*root, glm::mat4(1));
    }
    if (m_directional.empty()) return;
    // Index 0 stands when no light has the name. With lights Lamp, Sun, Moon the sun becomes index
    // 1, and Lamp and Moon become fill lights in that order.
    std::size_t sun = 0;
    for (std::size_t i = 0; i < m_directional.size(); ++i) {
        if (m_directional[i].light->game_object().name() == "Sun") {
            sun = i;
            break;
        }
    }
    m_sun = m_directional[sun];
    for (std::size_t i = 0; i < m_directional.size(); ++i) {
        if (i != sun) m_fill.push_back(m_directional[i]);
    }
}

void DrawList::visit(const GameObject& object, const glm::mat4& parent) {
    // Returning here also leaves out all children, whatever their own active flags.
    if (!object.active_self()) return;
    const glm::mat4 world = world_matrix(object, parent, m_poses);
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
            m_items.push_back({world, r});
        } else if (auto* l = dynamic_cast<const Light*>(c.get())) {
            add_light(*l, world);
        } else if (auto* e = dynamic_cast<const ParticleEmitter*>(c.get())) {
            if (!e->particles().empty()) m_emitters.push_back(e);
        }
    }
    for (const auto& child : object.children()) visit(*child, world);
}

void DrawList::add_light(const Light& light, const glm::mat4& world) {
    LightItem item;
    item.light = &light;
    item.position = glm::vec3(world[3]);
    // The fourth component 0 keeps the translation out, and normalizing takes the object's scale
    // out.
    item.direction = glm::normalize(glm::vec3(world * glm::vec4(0, 0, 1, 0)));
    if (light.type == LightType::Directional) {
        m_directional.push_back(item);
        return;
    }
    m_local.push_back(item);
}

}  // namespace engine
