/*
 * Helpers that change a piece's physics in place and do nothing when it lacks the component they
 * need.
 */
#include "game/level_play/cargo_bodies.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace cargo_bodies {

void hold_fixed(engine::GameObject& piece) {
    auto* body = piece.get_component<engine::Rigidbody>();
    if (!body) return;
    body->set_use_gravity(false);
    body->set_kinematic(true);
}

// Reverses both settings of hold_fixed, but leaves the constraints set by freeze, so a frozen body
// stays held.
void make_live(engine::GameObject& piece) {
    auto* body = piece.get_component<engine::Rigidbody>();
    if (!body) return;
    body->set_use_gravity(true);
    body->set_kinematic(false);
}

// A piece without a box collider keeps the material it had.
void give_material(engine::GameObject& piece, const engine::PhysicsMaterial& material) {
    if (auto* box = piece.get_component<engine::BoxCollider>()) box->material = material;
}

// Leaves gravity and the kinematic setting alone.
void freeze(engine::GameObject& body) {
    auto* rb = body.get_component<engine::Rigidbody>();
    if (!rb) return;
    rb->freezePositionX = rb->freezePositionY = rb->freezePositionZ = true;
    rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
}

}  // namespace cargo_bodies
