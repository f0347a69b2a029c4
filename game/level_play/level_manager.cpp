/*
 * Switches the chosen level and truck on and fills in the level's score, time and briefing.
 * LevelManager_Function first corrects the stored choice against what the scene holds, then
 * activates the level and truck, hands the truck to the controller and last applies the table for
 * levels 1 to 12. GameManager::start() reads levelTime and playerCar right after the call, so both
 * must be set by the time it returns.
 */
#include "game/level_play/level_manager.h"

#include "engine/core/type_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/vehicle/driving_camera.h"
#include "game/level_link/scene_names.h"
#include "game/level_objects/airplane_script.h"
#include "game/level_play/game_manager.h"
#include "game/progress/progress.h"

namespace {

constexpr const char* kTanksText =
    "Hello Captain, How are you? \n Attach the Truck with Trailer and safely drop the Tanks to the destination. "
    "Follow the check points to reach your destination.";
constexpr const char* kMissilesText =
    "Attach the Truck with Trailer and safely drop the missiles to the destination. Follow the check points to "
    "reach your destination.";
// Shared by levels 3 to 12.
constexpr const char* kVehiclesText =
    "Attach the Truck with Trailer and safely drop the vehicals to the destination. Follow the check points to "
    "reach your destination.";

// The twelve levels the table knows; a scene may hold more, which keep their own values.
constexpr int kTableLevels = 12;

}  // namespace

void LevelManager::reflect(engine::TypeBuilder<LevelManager>& t) {
    t.field("level", &LevelManager::level);
    t.field("names", &LevelManager::names);
    t.field("rccMainCamera", &LevelManager::rccMainCamera);
    t.field("levelScore", &LevelManager::levelScore);
    t.field("levelTime", &LevelManager::levelTime);
    t.field("levelText", &LevelManager::levelText);
    t.field("gmScript", &LevelManager::gmScript);
    t.read_only("levelIndex", &LevelManager::levelIndex);
    t.read_only("carIndex", &LevelManager::carIndex);
    t.op("LevelManager_Function", &LevelManager::LevelManager_Function);
}

// A level's trucks are its first children, each a root tagged "PlayerCar".
int LevelManager::truck_count(const engine::GameObject* level_object) {
    if (!level_object) return 0;
    // Counting stops at the first child without the tag: truck, truck, trailer, truck gives 2.
    int n = 0;
    while (n < static_cast<int>(level_object->child_count()) && level_object->child(n)->compare_tag(scene_names::kPlayerCarTag)) ++n;
    return n;
}

void LevelManager::choose_valid_level_and_truck() {
    Progress progress(world().store());
    // Levels are stored from 1 and indexed from 0, so stored level 3 is entry 2.
    levelIndex = progress.level() - 1;
    carIndex = progress.selected_truck();
    // The range is tested before the list is read; an empty entry counts as missing too.
    const bool level_ok = levelIndex >= 0 && levelIndex < static_cast<int>(level.size()) && level[levelIndex];
    if (!level_ok) {
        world().log().write("LevelManager: stored Level " + std::to_string(progress.level()) +
                            " is not in this scene; playing level 1");
        levelIndex = 0;
        // Written back because GameManager reads the level from the store and must agree with the
        // one switched on here.
        progress.set_level(1);
    }
    // With no levels, or an empty first entry after the fallback, the truck count is 0 and the
    // stored truck becomes 0.
    engine::GameObject* chosen = level.empty() ? nullptr : level[levelIndex].get();
    if (carIndex < 0 || carIndex >= truck_count(chosen)) {
        world().log().write("LevelManager: stored truck " + std::to_string(carIndex) +
                            " is not in this level; driving truck 0");
        carIndex = 0;
        progress.set_selected_truck(0);
    }
}

void LevelManager::LevelManager_Function() {
    choose_valid_level_and_truck();
    // Falling back to entry 0 does not guarantee a level there, so the list and the entry are
    // tested again.
    if (level.empty() || !level[levelIndex]) return;
    engine::GameObject& chosen = *level[levelIndex];
    chosen.set_active(true);
    // The truck index doubles as the child index, which works because the trucks come first under
    // the level.
    if (engine::GameObject* truck = chosen.child(static_cast<std::size_t>(carIndex))) {
        truck->set_active(true);
        if (gmScript) gmScript->playerCar = truck;
    }
    if (rccMainCamera) {
        if (auto* camera = rccMainCamera->get_component<engine::DrivingCamera>()) camera->set_enabled(true);
    }
    // Level 12 has index 11 and takes the table; level 13 has index 12 and stops here.
    if (levelIndex >= kTableLevels) return;
    apply_level_table();
}

void LevelManager::apply_level_table() {
    const int number = levelIndex + 1;
    levelScore = number == 6 ? 120 : 300;
    // Replaces any time the scene had set; 240 seconds show as 04:00 on the level clock.
    levelTime = 240;
    const char* briefing = number == 1 ? kTanksText : number == 2 ? kMissilesText : kVehiclesText;
    if (levelText) levelText->text = briefing;
    // Level 2's plane is left alone here; HookUpSequence::restart_aircraft enables it after the
    // rig swap.
    if (number != 1) return;
    engine::GameObject* plane = world().find(scene_names::kAirPlane);
    if (!plane) return;
    if (auto* script = plane->get_component<AirplaneScript>()) script->set_enabled(true);
    if (auto* sound = plane->get_component<engine::AudioSource>()) sound->set_enabled(true);
}
