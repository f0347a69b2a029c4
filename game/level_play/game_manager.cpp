/*
 * Sets up a level visit, counts its clock down and turns two full gauges into the rig swap and the
 * completion check. start() has the level manager switch the level on first, then reads the time
 * limit, the truck and the level object from the result. After that the one-second tick and
 * update() drive the visit: level objects change the gauges and flags through the LevelLink calls,
 * and update() reacts once per frame. Outcomes, panel buttons and camera views are handed to
 * member parts that work on this object's own fields. isGame gates the countdown, and oneCall
 * keeps the rig swap to a single start.
 */
#include "game/level_play/game_manager.h"

#include "engine/core/type_builder.h"
#include <algorithm>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/level_link/scene_names.h"
#include "game/level_objects/light_controller.h"
#include "game/level_play/cargo_bodies.h"
#include "game/level_play/level_ads.h"
#include "game/level_play/level_manager.h"
#include "game/progress/link_settings.h"
#include "game/progress/progress.h"

using engine::GameObject;
using namespace scene_names;

engine::Ref<GameManager> GameManager::instance;

// start() schedules Assets_Function and time_Fucntion by the same strings used here, so renaming
// either one has to change both places.
void GameManager::reflect(engine::TypeBuilder<GameManager>& t) {
    t.field("material", &GameManager::material);
    t.field("parkingImage", &GameManager::parkingImage);
    t.field("attached", &GameManager::attached);
    t.field("Trailer", &GameManager::Trailer);
    t.field("assests", &GameManager::assests);
    t.field("carAttached", &GameManager::carAttached);
    t.field("padeImage", &GameManager::padeImage);
    t.field("trailerAtachingBar", &GameManager::trailerAtachingBar);
    t.field("IntroductionPanel", &GameManager::IntroductionPanel);
    t.field("gamePlayPanel", &GameManager::gamePlayPanel);
    t.field("levelCompletePanel", &GameManager::levelCompletePanel);
    t.field("levelFailedPanel", &GameManager::levelFailedPanel);
    t.field("controlsPanel", &GameManager::controlsPanel);
    t.field("PausePanel", &GameManager::PausePanel);
    t.field("loadingPanel", &GameManager::loadingPanel);
    t.field("rateUsPanel", &GameManager::rateUsPanel);
    t.field("infoPanel", &GameManager::infoPanel);
    t.field("infoPanel2", &GameManager::infoPanel2);
    t.field("slider", &GameManager::slider);
    t.field("playerCar", &GameManager::playerCar);
    t.field("rccMainCamera", &GameManager::rccMainCamera);
    t.field("isGame", &GameManager::isGame);
    t.field("levelManager", &GameManager::levelManager);
    t.field("txtLevelScore", &GameManager::txtLevelScore);
    t.field("txtTimeBounes", &GameManager::txtTimeBounes);
    t.field("txtTotalScore", &GameManager::txtTotalScore);
    t.field("txtTime", &GameManager::txtTime);
    t.field("txt1", &GameManager::txt1);
    t.field("txt2", &GameManager::txt2);
    t.field("txt3", &GameManager::txt3);
    t.field("txt4", &GameManager::txt4);
    t.field("animals", &GameManager::animals);
    t.field("levelNameObj", &GameManager::levelNameObj);
    t.field("audioSource", &GameManager::audioSource);
    t.field("BtnClick", &GameManager::BtnClick);
    t.field("gameOverClip", &GameManager::gameOverClip);
    t.field("levelComplete", &GameManager::levelComplete);
    t.field("parkingAudio", &GameManager::parkingAudio);
    t.field("isadshow", &GameManager::isadshow);
    t.field("storePageLink", &GameManager::storePageLink);
    t.field("levelCompletePromotionLink", &GameManager::levelCompletePromotionLink);
    t.field("pausePromotionLink", &GameManager::pausePromotionLink);
    // The running state below is private and published for reading only; m_time goes by the name
    // "time".
    t.read_only("time", &GameManager::m_time);
    t.read_only("mint", &GameManager::mint);
    t.read_only("sec", &GameManager::sec);
    t.read_only("oneTime", &GameManager::oneTime);
    t.read_only("oneTime_CameraChange", &GameManager::oneTime_CameraChange);
    t.read_only("cameraCount", &GameManager::cameraCount);
    t.read_only("oneCall", &GameManager::oneCall);
    t.read_only("oneCall2", &GameManager::oneCall2);
    t.read_only("lightcontroller", &GameManager::lightcontroller);
    t.op("Assets_Function", &GameManager::Assets_Function);
    t.op("sound_Function", &GameManager::sound_Function);
    t.op("time_Fucntion", &GameManager::time_Fucntion);
    t.op("FixedUpadate", &GameManager::FixedUpadate);
    t.op("ChangerCamera", &GameManager::ChangerCamera);
    t.op("StopCar", &GameManager::StopCar);
    t.op("TrilaAndAssestFunction", &GameManager::TrilaAndAssestFunction);
    t.op("ShowLevelComplete_Panel", &GameManager::ShowLevelComplete_Panel);
    t.op("Levelfailed", &GameManager::Levelfailed);
    t.op("showLevelFailedPanel", &GameManager::showLevelFailedPanel);
    t.op("levelFailedPanel_Function", &GameManager::levelFailedPanel_Function);
    t.op("LevelCompletePanel_function", &GameManager::LevelCompletePanel_function);
    t.op("RateUsPanel_Function", &GameManager::RateUsPanel_Function);
    t.op("GamePlayPanel_Function", &GameManager::GamePlayPanel_Function);
    t.op("PausePanel_Function", &GameManager::PausePanel_Function);
    t.op("ControlsPanel_Function", &GameManager::ControlsPanel_Function);
    t.op("introductionPanel_Function", &GameManager::introductionPanel_Function);
    t.op("showControlPanel", &GameManager::showControlPanel);
    t.op("hideControlPanel", &GameManager::hideControlPanel);
    t.op("InfoPanel2_Funciton", &GameManager::InfoPanel2_Funciton);
}

// ---- small lookups ----

int GameManager::level() const { return Progress(world().store()).level(); }

// level() and this lookup go to the store on every call and keep no copy, so a choice that
// LevelManager corrected during set-up is the one later callers get.
int GameManager::selected_truck() const { return Progress(world().store()).selected_truck(); }

LightController* GameManager::light_controller() const { return lightcontroller.get(); }

void GameManager::click() { UI_Sound(BtnClick); }

void GameManager::set_listener_volume(double volume) {
    if (auto* audio = world().system<engine::AudioSystem>()) audio->set_listener_volume(volume);
}

// The music plays on the audio source of the first camera in the scene.
void GameManager::set_music_volume(double volume) {
    // A scene without a camera, or a first camera without an audio source, is left as it is.
    auto* camera = world().find_object_of_type<engine::Camera>();
    if (!camera) return;
    if (auto* music = camera->game_object().get_component<engine::AudioSource>()) music->volume = static_cast<float>(volume);
}

// ---- set-up ----

void GameManager::awake() { instance = this; }

// Clears the shared reference only while it still names this object. If another controller has
// woken in the meantime, instance belongs to that one and must survive this destruction.
void GameManager::on_destroy() {
    if (instance.get() == this) instance.reset();
}

void GameManager::start() {
    use_rate_us_link();
    LevelAds::hide_banner();
    isadshow = true;
    // The hook-up gauge's step is multiplied by the time scale, so a scale still at 0 from earlier
    // would keep that gauge from ever filling.
    world().time().set_time_scale(1);
    // Everything below builds on the level manager's work. Without one the clock is never
    // scheduled and the guidance does not lock the controls.
    if (!levelManager) {
        world().log().write("GameManager: no LevelManager set; the level cannot be set up");
        return;
    }
    apply_control_settings();
    // Has to run before the lines below: it sets levelTime (240 for the levels in its table) and,
    // through its gmScript, playerCar, which the light controller lookup needs.
    levelManager->LevelManager_Function();
    m_time = levelManager->levelTime;
    // The delay of 0 puts the full time on the display at once instead of a second late.
    invoke_repeating("time_Fucntion", 0, 1);
    levelNameObj = world().find_with_tag(kLevelObjectTag);
    if (playerCar) lightcontroller = playerCar->get_component_in_children<LightController>(true);
    if (levelNameObj) {
        assests = levelNameObj->find_child(kAssets);
        Trailer = levelNameObj->find_child(kTrailer);
    }
    // The heavy truck has its own check object on the free trailer, so the two are exchanged; for
    // other trucks the trailer stays as the scene has it.
    if (selected_truck() == kHeavyTruck && Trailer) {
        if (GameObject* a = Trailer->find_child(kCheckFor)) a->set_active(false);
        if (GameObject* b = Trailer->find_child(kCheckForHeavyTruck)) b->set_active(true);
    }
    invoke("Assets_Function", 1);
    m_guidance.lock_controls();
}

// The links file names the rate-us page for the menu and the levels alike; the scene's value
// stands when the file has none.
void GameManager::use_rate_us_link() {
    LinkSettings links;
    engine::Status s = LinkSettings::load(world().assets_dir(), links);
    // A links file that fails to load is logged and nothing more: the visit goes on with the
    // scene's link.
    if (!s) {
        world().log().write("GameManager: " + s.message());
        return;
    }
    if (const std::string& rate_us = links.get(LinkSettings::kRateUs); !rate_us.empty()) storePageLink = rate_us;
}

// The menu's settings reach the level: the sensitivity scales wheel and tilt steering, and the
// chosen control method is the one the controls panel picks out.
void GameManager::apply_control_settings() {
    static constexpr engine::Color kOfferedTint{1, 0.8, 0.25, 1};
    const Progress progress(world().store());
    if (auto* settings = engine::vehicle_settings(world())) settings->set_steering_sensitivity(progress.steering_gain());
    const int method = progress.control_method();  // 0 when the stored value is none of the three
    if (method == 0 || !controlsPanel) return;
    // Methods count from 1 and the button table from 0, so method 3 reads entry 2. Method 0 has
    // already returned above, which keeps the index from going negative.
    GameObject* offered = controlsPanel->find_child(kControlMethodButtons[method - 1]);
    if (auto* image = offered ? offered->get_component<engine::Image>() : nullptr) image->color = kOfferedTint;
}

// Runs one second after start(). The pieces handled here are the ones
// HookUpSequence::make_cargo_live goes through once the new rig is in.
void GameManager::Assets_Function() {
    if (!assests) return;
    for (const auto& piece : assests->children()) cargo_bodies::hold_fixed(*piece);
}

// Applies the two stored volumes as they are at this moment; a later change in the store is heard
// only after another call.
void GameManager::sound_Function() {
    set_listener_volume(world().store().get_float(Progress::kSoundKey));
    set_music_volume(world().store().get_float(Progress::kMusicKey));
}

// ---- clock and frame update ----

void GameManager::time_Fucntion() {
    // The display is written before the countdown, so a 240-second level opens on 04:00, and 125
    // seconds left split into 2 and 5 and read 02:05.
    mint = m_time / 60;
    sec = m_time % 60;
    if (txtTime) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", mint, sec);
        txtTime->text = text;
    }
    // While the level is not live the tick still refreshes the text but takes no time off.
    if (!isGame) return;
    --m_time;
    // The tick that takes the time from 1 to 0 fails the level straight away, while the text
    // written above still reads 00:01. Testing for 0 or less also catches a level that starts with
    // no time: its first live tick gives -1.
    if (m_time <= 0) {
        // The failure is reported while isGame is still true. Clearing the flag afterwards stops
        // the next tick from counting on and failing the level again.
        Levelfailed(static_cast<int>(FailureReason::TimeOut));
        isGame = false;
    }
}

// Every frame that sees the parking gauge full starts its own one-second check; the first that
// finds the gauge still full and the level live completes it, the others find it over.
void GameManager::update() {
    // Without a parking image no check is started, however full the gauge is. At 60 frames a
    // second about 60 checks can be waiting by the time the first one decides.
    if (parkingImage && m_parking_gauge.full() && !oneTime) start_routine(ShowLevelComplete_Panel());
    watch_hook_up_gauge();
}

// Fills the hook-up gauge while the truck is reported in position and starts the rig swap when it
// is full. carAttached comes from level objects through report_hooked_up.
void GameManager::watch_hook_up_gauge() {
    if (!trailerAtachingBar) return;
    GameObject& bar = trailerAtachingBar->game_object();
    if (!carAttached) {
        // Leaving position throws away all progress, 0.98 as much as 0.02, instead of draining it.
        // With the gauge already at 0 the bar is not touched.
        if (m_hook_up_gauge.value() > 0) {
            m_hook_up_gauge.set(0);
            bar.set_active(false);
        }
        return;
    }
    // At time scale 1 each frame in position adds 0.02, so 50 frames fill the gauge; at scale 0 it
    // stands still.
    bar.set_active(true);
    // Kept per frame, not per second: the hook-up timing players know depends on it.
    m_hook_up_gauge.add(0.02 * world().time().time_scale());
    m_guidance.truck_in_position(oneCall2);
    // The gauge stays full while the truck remains in position, so this condition holds frame
    // after frame and oneCall must stop a second start. Another run would destroy playerCar, which
    // by then is the new rig.
    if (m_hook_up_gauge.full() && !oneCall) {
        start_routine(TrilaAndAssestFunction());
        oneCall = true;
        // On every level, though only level 1 shows the information panel.
        if (infoPanel) {
            if (auto* anim = infoPanel->get_component<engine::Animator>()) anim->set_bool(kPanelShownParameter, true);
        }
    }
}

// A press without a truck or a camera is dropped before the guidance hears of it.
void GameManager::ChangerCamera() {
    if (!playerCar || !rccMainCamera) return;
    m_guidance.camera_pressed(oneTime_CameraChange);
    m_camera.next_view(cameraCount);
}

void GameManager::StopCar() { m_outcomes.freeze_truck(); }

// The routine works through m_hook_up and this controller across its waits, so both must stay
// alive until it ends.
engine::Routine GameManager::TrilaAndAssestFunction() { return m_hook_up.run(); }

// ---- outcomes ----

void GameManager::stop_ui_sound() {
    // Silences whatever UI_Sound started last, since both use the same source.
    if (audioSource) audioSource->stop();
}

// Button clicks and the parking sound share this one source, so a new sound takes the place of the
// clip before it.
void GameManager::UI_Sound(const engine::AudioClipRef& clip) {
    if (!audioSource) return;
    audioSource->set_clip(clip.get());
    audioSource->play();
}

// txt is a FailureReason carried as a plain int; time_Fucntion and fail_level both cast it on the
// way in.
void GameManager::Levelfailed(int txt) { m_outcomes.fail(txt); }

engine::Routine GameManager::ShowLevelComplete_Panel() { return m_outcomes.complete_if_still_parked(); }

void GameManager::RateUsPanel_Function(int btn) { m_panels.rate_us(btn); }

void GameManager::LevelCompletePanel_function(int btn) { m_panels.level_complete(btn); }

void GameManager::levelFailedPanel_Function(int btn) { m_panels.level_failed(btn); }

// Swaps the given panel for the loading panel, then follows the load frame by frame until it is
// done or has failed. paneltoHide may be null and is not touched after the first wait.
engine::Routine GameManager::loadScene(int sceneIndex, GameObject* paneltoHide) {
    if (paneltoHide) paneltoHide->set_active(false);
    if (loadingPanel) loadingPanel->set_active(true);
    auto load = world().load_scene_async(sceneIndex);
    // A load reports 0.9 once the scene is prepared and only waits to go live: the bar is full then.
    while (!load->is_done() && !load->failed()) {
        // Progress 0.45 shows as a half-full bar. A report of 1.0 would give about 1.11, which the
        // clamp brings back to 1.
        if (slider) slider->set_value(std::clamp(load->progress() / 0.9, 0.0, 1.0));
        co_await engine::next_frame();
    }
}

// ---- in-level panels ----

void GameManager::introductionPanel_Function(int btn) { m_panels.introduction(btn); }

engine::Routine GameManager::showControlPanel() { return m_panels.show_controls(); }

void GameManager::ControlsPanel_Function(int btn) { m_panels.controls(btn); }

engine::Routine GameManager::hideControlPanel() { return m_panels.hide_controls(); }

// isGame is not checked on the way, so a press reaches LevelPanels whether or not the level is
// live.
void GameManager::GamePlayPanel_Function(int btn) { m_panels.game_play(btn); }

void GameManager::PausePanel_Function(int btn) { m_panels.pause(btn); }

void GameManager::InfoPanel2_Funciton() { m_panels.second_information(); }
