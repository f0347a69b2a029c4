/*
 * Ends a level visit by taking isGame down first and then changing sound, ads, score and panels
 * around it. Completion is a routine that may be waiting in several copies at once, one for each
 * frame that saw a full gauge. The first copy to wake and pass its check clears isGame, and the
 * others stop at that same check. A failure during the wait stops them in the same way.
 */
#include "game/level_play/level_outcomes.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/vehicle/driving_camera.h"
#include "game/level_link/scene_helpers.h"
#include "game/level_link/scene_names.h"
#include "game/level_play/cargo_bodies.h"
#include "game/level_play/game_manager.h"
#include "game/level_play/level_ads.h"
#include "game/level_play/level_manager.h"
#include "game/progress/progress.h"

using engine::GameObject;

namespace {

// The music drops to this under the outcome's own sound.
constexpr double kOutcomeMusicVolume = 0.1;
// With 40 seconds left this adds 5 * 40 = 200 to the level's score.
constexpr int kBonusPerSecondLeft = 5;

void show(const engine::Ref<GameObject>& panel, bool on) {
    if (panel) panel->set_active(on);
}

}  // namespace

void LevelOutcomes::freeze_truck() {
    if (m_level.playerCar) cargo_bodies::freeze(*m_level.playerCar);
}

void LevelOutcomes::show_reason(int reason) {
    GameManager& gm = m_level;
    GameObject* texts[] = {gm.txt1.get(), gm.txt2.get(), gm.txt3.get(), gm.txt4.get()};
    // Reasons count from 1 while the array counts from 0. A reason outside 1 to 4 shows no text,
    // yet fail still carries out the rest of the failure.
    if (reason < 1 || reason > 4) return;
    if (texts[reason - 1]) texts[reason - 1]->set_active(true);
    // Of the four reasons, this one alone also asks for StopCar, two seconds later.
    if (reason == static_cast<int>(FailureReason::CargoStruck)) gm.invoke("StopCar", 2);
}

// The truck's first sound sources go quiet with the outcome.
void LevelOutcomes::silence_truck() {
    if (!m_level.playerCar) return;
    GameObject* sounds = m_level.playerCar->find_child(scene_names::kAllAudioSources);
    if (!sounds) return;
    // Stops at whichever limit comes first, so a truck with fewer sounds than the constant is not
    // read past its last child.
    for (std::size_t i = 0; i < scene_names::kTruckSoundsSilenced && i < sounds->child_count(); ++i) {
        if (auto* source = sounds->child(i)->get_component<engine::AudioSource>()) source->volume = 0;
    }
}

void LevelOutcomes::fail(int reason) {
    GameManager& gm = m_level;
    gm.isGame = false;
    LevelAds::outcome(gm.isadshow);
    gm.set_music_volume(kOutcomeMusicVolume);
    if (gm.rccMainCamera) scene_helpers::set_component_enabled<engine::DrivingCamera>(gm.rccMainCamera.get(), false);
    show_reason(reason);
    gm.UI_Sound(gm.gameOverClip);
    silence_truck();
    show(gm.gamePlayPanel, false);
    show(gm.levelFailedPanel, true);
}

engine::Routine LevelOutcomes::complete_if_still_parked() {
    GameManager& gm = m_level;
    co_await engine::wait_seconds(1);
    // Everything is tested after the wait, since the gauge may have dropped or the level ended in
    // that second. No further wait follows, so no other copy can slip in between this check and
    // the clearing of isGame.
    if (!gm.parkingImage || !gm.m_parking_gauge.full() || !gm.isGame) co_return;
    gm.isGame = false;
    gm.set_music_volume(kOutcomeMusicVolume);
    gm.UI_Sound(gm.levelComplete);
    Progress progress(gm.world().store());
    const bool rate_us = progress.count_completion_for_rate_panel();
    // The rate-us prompt comes without an ad.
    if (!rate_us) LevelAds::outcome(gm.isadshow);
    const int score = gm.levelManager ? gm.levelManager->levelScore : 0;
    const int bonus = kBonusPerSecondLeft * gm.m_time;
    const int total = score + bonus;
    freeze_truck();
    progress.record_completion(progress.level(), total);
    if (gm.txtLevelScore) gm.txtLevelScore->text = std::to_string(score);
    if (gm.txtTimeBounes) gm.txtTimeBounes->text = std::to_string(bonus);
    if (gm.txtTotalScore) gm.txtTotalScore->text = std::to_string(total);
    show(gm.gamePlayPanel, false);
    if (rate_us) {
        show(gm.rateUsPanel, true);
        progress.rate_panel_shown();
    } else {
        show(gm.levelCompletePanel, true);
    }
    gm.oneTime = true;
}
