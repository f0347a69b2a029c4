// Bullet multiplies two frictions by default; the game's materials name their own rule. Bullet
// asks for a contact's friction and bounce through a contact-added callback (a plain function
// pointer it keeps); this one reads both colliders' materials from their shape tags.
#pragma once

namespace engine {

// Points Bullet at the mixer; objects flagged CF_CUSTOM_MATERIAL_CALLBACK use it.
void install_material_mixer();

}  // namespace engine
