// What the level controller does to bodies: hold a cargo piece fixed on its trailer, make it live
// again with the level's friction material, and freeze a truck dead.
#pragma once

namespace engine {
class GameObject;
struct PhysicsMaterial;
}  // namespace engine

namespace cargo_bodies {

// No gravity and kinematic: the piece stays where the scene put it.
void hold_fixed(engine::GameObject& piece);
// Gravity on and dynamic again.
void make_live(engine::GameObject& piece);
// The piece's box collider takes the material.
void give_material(engine::GameObject& piece, const engine::PhysicsMaterial& material);
// Every position and rotation frozen.
void freeze(engine::GameObject& body);

}  // namespace cargo_bodies
