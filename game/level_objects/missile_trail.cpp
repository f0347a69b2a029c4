/*
 * Compares the object's position with the previous frame's and switches its children on or off
 * only when the answer changes.
 */
#include "game/level_objects/missile_trail.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

void MissileTrail::reflect(engine::TypeBuilder<MissileTrail>&) {}

void MissileTrail::start() {
    m_last = transform().position();
    // m_burning begins true, so this first call gets past the early return and really hides the
    // children.
    show(false);
}

void MissileTrail::update() {
    const engine::Vec3 now = transform().position();
    show(engine::Vec3::distance(now, m_last) > 1e-4);
    m_last = now;
}

void MissileTrail::show(bool on) {
    if (on == m_burning) return;
    m_burning = on;
    for (const auto& child : game_object().children()) child->set_active(on);
}
