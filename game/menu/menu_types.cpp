/*
 * Adds the menu's six component classes to the registry it is given; a new menu component needs
 * its header included and its own add call here.
 */
#include "game/menu/menu_types.h"

#include "engine/core/type_registry.h"
#include "game/menu/camera_move.h"
#include "game/menu/level_strip_slider.h"
#include "game/menu/levelslection_script.h"
#include "game/menu/main_menu_script.h"
#include "game/menu/rotation_camera.h"
#include "game/menu/tcs_orbit_camera.h"

void register_menu_types(engine::TypeRegistry& types) {
    types.add<MainMenuScript>();
    types.add<levelslectionScript>();
    types.add<CameraMove>();
    types.add<TCS_OrbitCamera>();
    types.add<RotationCamera>();
    types.add<LevelStripSlider>();
}
