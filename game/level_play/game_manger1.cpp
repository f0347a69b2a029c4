/*
 * Registers the isGame flag under its own name for scenes.
 */
#include "game/level_play/game_manger1.h"

#include "engine/core/type_builder.h"

void GameManger1::reflect(engine::TypeBuilder<GameManger1>& t) { t.field("isGame", &GameManger1::isGame); }
