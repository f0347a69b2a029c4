// The scene lookups moved below the level rooms, to game/level_link/scene_helpers.h; this path stays
// while the tests and the patrols still include it from here.
#pragma once

#include "game/level_link/scene_helpers.h"
