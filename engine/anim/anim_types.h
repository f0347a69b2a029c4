// The anim room's entry points: the Animator's registration, and the install that gives a world
// its AnimationSystem (controllers by name from assets/anim/NAME.json).
#pragma once

#include "engine/core/status.h"

namespace engine {

class TypeRegistry;
class World;

void register_anim_types(TypeRegistry& types);
// Registers the types too; installing twice keeps the first system and its cache.
Status install_anim(World& world);

}  // namespace engine
