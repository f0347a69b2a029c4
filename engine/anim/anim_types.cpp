/*
 * Makes Animator and ParameterPose known to a world's type registry and adds an AnimationSystem if
 * the world has none; the registration runs on every install, not just the first.
 */
#include "engine/anim/anim_types.h"

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/parameter_pose.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

void register_anim_types(TypeRegistry& types) {
    types.add<Animator>();
    types.add<ParameterPose>();
}

Status install_anim(World& world) {
    register_anim_types(world.types());
    if (!world.system<AnimationSystem>()) world.add_system(std::make_unique<AnimationSystem>(world));
    return Status::ok();
}

}  // namespace engine
