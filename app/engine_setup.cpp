#include "app/engine_setup.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/ad_overlay_view.h"
#include "app/game_pad_controls.h"
#include "app/keyboard_buttons.h"
#include "app/menu_navigation.h"
#include "app/platform_system.h"
#include "engine/ads_sdk/ad_networks.h"
#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/core/input_map.h"
#include "engine/core/world.h"
#include "engine/nav/nav_backend.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_types.h"
#include "engine/nav/recast/recast_factory.h"
#include "engine/physics/bullet/bullet_factory.h"
#include "engine/physics/physics_types.h"
#include "engine/platform/platform.h"
#include "engine/platform/program_folder.h"
#include "engine/render/render_types.h"
#include "engine/ui/interface_focus.h"
#include "engine/ui/ui_types.h"
#include "engine/vehicle/vehicle_types.h"
#include "game/ads/ads_types.h"
#include "game/aircraft/aircraft_types.h"
#include "game/level_objects/level_objects_types.h"
#include "game/level_play/level_play_types.h"
#include "game/menu/menu_types.h"

namespace app {
namespace {

std::filesystem::path assets_dir() {
    const char* from_env = std::getenv("CONVOY_ASSETS");
    if (from_env && *from_env) return from_env;
    // An installed game keeps its data at one place relative to its program, so a package unpacked
    // under any prefix finds it; the source tree's build has nothing there and uses its own folder.
    const std::filesystem::path folder = engine::program_folder();
    if (folder.empty()) return CONVOY_ASSETS_DIR;
    const std::filesystem::path installed = (folder / CONVOY_ASSETS_FROM_PROGRAM).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
    return CONVOY_ASSETS_DIR;
}

// The named buttons and axes the flight scene reads, over the pad and the keyboard. Without the
// file the names are only what scripts set; a file that is there but wrong stops the start.
engine::Status install_input_map(engine::World& world) {
    if (world.system<engine::InputMap>()) return engine::Status::ok();
    const std::filesystem::path file = world.assets_dir() / "input" / "flight.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        world.log().write("no input settings at " + file.string() + "; pad and keys name no flight controls");
        return engine::Status::ok();
    }
    std::unique_ptr<engine::InputMap> map;
    engine::Status s = engine::InputMap::load(file, map);
    if (!s) return engine::Status::error("cannot read the input settings: " + s.message());
    world.add_system(std::move(map));
    return engine::Status::ok();
}

}  // namespace

void use_platform(engine::World& world, std::unique_ptr<engine::Platform> platform) {
    PlatformSystem* holder = world.system<PlatformSystem>();
    if (!holder) {
        holder = &world.add_system(std::make_unique<PlatformSystem>(std::move(platform)));
    } else {
        holder->set_platform(std::move(platform));
    }
    world.set_host(&holder->platform());
}

engine::Status install_engine(engine::World& world) {
    world.set_assets_dir(assets_dir());
    world.set_scene_files({"scenes/menu.json", "scenes/gameplay.json", "scenes/flight.json"});

    engine::register_ui_types(world.types());
    engine::install_render(world);
    // Sound and animation read the assets folder, so it is set before them.
    engine::Status s = engine::install_audio(world);
    if (!s) return engine::Status::error("cannot set up sound: " + s.message());
    s = engine::install_anim(world);
    if (!s) return engine::Status::error("cannot set up animation: " + s.message());

    s = engine::install_physics(world, engine::make_bullet_backend());
    if (!s) return engine::Status::error("cannot set up physics: " + s.message());
    s = engine::install_nav(world, engine::make_recast_nav_backend());
    if (!s) return engine::Status::error("cannot set up navigation: " + s.message());
    // The meshes baked with the game: installed beside its assets, else where this build put them.
    world.system<engine::NavSystem>()->use_bakes({world.assets_dir() / "nav", CONVOY_NAV_BAKE_DIR});
    s = engine::install_vehicle(world);
    if (!s) return engine::Status::error("cannot set up the vehicles: " + s.message());

    if (!world.system<KeyboardButtons>()) world.add_system(std::make_unique<KeyboardButtons>());
    if (!world.system<GamePadControls>()) world.add_system(std::make_unique<GamePadControls>());
    if (!world.system<engine::InterfaceFocus>()) world.add_system(std::make_unique<engine::InterfaceFocus>());
    if (!world.system<MenuNavigation>()) world.add_system(std::make_unique<MenuNavigation>());

    s = engine::install_ads_sdk(world, (world.assets_dir() / "ads" / "inventory.json").string());
    if (!s) return engine::Status::error("cannot set up the ad networks: " + s.message());
    if (!world.system<AdOverlayView>()) world.add_system(std::make_unique<AdOverlayView>());
    register_ads_types(world.types());
    register_level_play_types(world.types());
    register_level_objects_types(world.types());
    register_menu_types(world.types());
    register_aircraft_types(world.types());
    s = install_input_map(world);
    if (!s) return s;
    use_platform(world, engine::make_headless_platform());
    return engine::Status::ok();
}

}  // namespace app
