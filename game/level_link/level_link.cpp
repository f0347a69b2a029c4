/*
 * Finds the level through its object's name, searching again on every call and giving null when
 * the object or its LevelLink is absent.
 */
#include "game/level_link/level_link.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/level_link/scene_names.h"

LevelLink* LevelLink::find(const engine::World& world) {
    engine::GameObject* holder = world.find(scene_names::kGameManager);
    return holder ? holder->get_component<LevelLink>() : nullptr;
}
