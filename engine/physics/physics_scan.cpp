/*
 * Walks the world's scene and its persistent scene depth first, parents before children, and sorts
 * what it meets into bodies, statics, joints and Rigidbody holders. visit hands each child the
 * owner in force at its parent, so a collider ends up with the nearest Rigidbody at or above it.
 */
#include "engine/physics/physics_scan.h"

#include <algorithm>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace engine {

PhysicsScan::PhysicsScan(World& world) {
    for (Scene* scene : {&world.scene(), &world.persistent()}) {
        if (!scene->is_live()) continue;
        for (std::size_t i = 0; i < scene->roots().size(); ++i) visit(*scene->roots()[i], kNoOwner);
    }
    std::sort(m_holders.begin(), m_holders.end(), [](const ScanHolder& a, const ScanHolder& b) {
        return std::less<const GameObject*>()(a.object, b.object);
    });
}

void PhysicsScan::visit(GameObject& object, int owner) {
    if (!object.active_in_hierarchy()) return;
    const int order = m_order++;
    // Handled before the loop over components, so a collider on the same object joins this
    // Rigidbody whatever the component order.
    if (Rigidbody* rb = object.get_component<Rigidbody>()) {
        const bool on = rb->is_active_and_enabled();
        m_holders.push_back({&object, on ? rb : nullptr});
        // The owner is an index, not a pointer, because m_bodies can reallocate as the walk adds
        // bodies.
        owner = on ? static_cast<int>(m_bodies.size()) : kOwnerOff;
        if (on) m_bodies.push_back({rb, order, {}});
    }
    for (const auto& c : object.components()) {
        if (!c->is_active_and_enabled()) continue;
        if (auto* collider = dynamic_cast<Collider*>(c.get())) {
            add_collider(*collider, owner, order);
        } else if (auto* joint = dynamic_cast<Joint*>(c.get())) {
            m_joints.push_back(joint);
        }
    }
    for (std::size_t i = 0; i < object.children().size(); ++i) visit(*object.children()[i], owner);
}

void PhysicsScan::add_collider(Collider& collider, int owner, int order) {
    if (owner == kOwnerOff) return;
    if (owner == kNoOwner) {
        m_statics.push_back({&collider, order});
        return;
    }
    m_bodies[static_cast<std::size_t>(owner)].colliders.push_back({&collider, order});
}

}  // namespace engine
