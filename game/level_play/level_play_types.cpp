/*
 * Registers the level-play classes with the engine's type registry in one call; a class added to
 * this group needs its own line here.
 */
#include "game/level_play/level_play_types.h"

#include "engine/core/type_registry.h"
#include "game/level_play/game_dashboard_button.h"
#include "game/level_play/game_manager.h"
#include "game/level_play/game_manager_script.h"
#include "game/level_play/game_manger1.h"
#include "game/level_play/level_manager.h"

void register_level_play_types(engine::TypeRegistry& types) {
    types.add<GameManager>();
    types.add<LevelManager>();
    types.add<GameManagerScript>();
    types.add<GameManger1>();
    types.add<GameDashboardButton>();
}
