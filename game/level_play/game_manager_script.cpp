/*
 * Leaves the whole set-up to LevelManager_Function when the scene starts and runs no clock or
 * gauges of its own; with no level manager assigned, start() does nothing.
 */
#include "game/level_play/game_manager_script.h"

#include "engine/core/type_builder.h"

#include "game/level_play/level_manager.h"

void GameManagerScript::reflect(engine::TypeBuilder<GameManagerScript>& t) {
    t.field("attached", &GameManagerScript::attached);
    t.field("car", &GameManagerScript::car);
    t.field("Trala", &GameManagerScript::Trala);
    t.field("assests", &GameManagerScript::assests);
    t.field("levelManager", &GameManagerScript::levelManager);
}

void GameManagerScript::start() {
    if (levelManager) levelManager->LevelManager_Function();
}
