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
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/vehicle/dashboard_button.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/mobile_buttons.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/ads/ad_manager.h"
#include "game/level_objects/airplane_script.h"
#include "game/level_objects/light_controller.h"
#include "game/level_play/cargo_bodies.h"
#include "game/level_play/level_manager.h"
#include "game/level_play/scene_helpers.h"
#include "game/progress/link_settings.h"
#include "game/progress/progress.h"

using engine::GameObject;

engine::Ref<GameManager> GameManager::instance;

namespace {

// The controls panel's tint on the control method chosen in the menu's settings.
constexpr engine::Color kOfferedTint{1, 0.8, 0.25, 1};

}  // namespace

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

int GameManager::selected_truck() const { return Progress(world().store()).selected_truck(); }

AdManager* GameManager::ads() const { return AdManager::Instance.get(); }

LightController* GameManager::light_controller() const { return lightcontroller.get(); }

GameObject* GameManager::panel_button(const char* name) const {
    return gamePlayPanel ? scene_helpers::find_descendant(*gamePlayPanel, name) : nullptr;
}

void GameManager::click() { UI_Sound(BtnClick); }

void GameManager::set_listener_volume(double volume) {
    if (auto* audio = world().system<engine::AudioSystem>()) audio->set_listener_volume(volume);
}

// The music plays on the audio source of the first camera in the scene.
void GameManager::set_music_volume(double volume) {
    auto* camera = world().find_object_of_type<engine::Camera>();
    if (!camera) return;
    if (auto* music = camera->game_object().get_component<engine::AudioSource>()) music->volume = static_cast<float>(volume);
}

// ---- set-up ----

void GameManager::awake() { instance = this; }

void GameManager::on_destroy() {
    if (instance.get() == this) instance.reset();
}

void GameManager::start() {
    use_rate_us_link();
    if (AdManager* a = ads()) a->Google_Hide_Banner();
    isadshow = true;
    world().time().set_time_scale(1);
    if (!levelManager) {
        world().log().write("GameManager: no LevelManager set; the level cannot be set up");
        return;
    }
    apply_control_settings();
    levelManager->LevelManager_Function();
    m_time = levelManager->levelTime;
    invoke_repeating("time_Fucntion", 0, 1);
    levelNameObj = world().find_with_tag("levelObj");
    if (playerCar) lightcontroller = playerCar->get_component_in_children<LightController>(true);
    if (levelNameObj) {
        assests = levelNameObj->find_child("Assets");
        Trailer = levelNameObj->find_child("Trailer");
    }
    if (selected_truck() == 3 && Trailer) {
        if (GameObject* a = Trailer->find_child("CheckFor")) a->set_active(false);
        if (GameObject* b = Trailer->find_child("CheckFor2")) b->set_active(true);
    }
    invoke("Assets_Function", 1);
    if (level() == 1) lock_level_one_controls();
}

// The links file names the rate-us page for the menu and the levels alike; the scene's value
// stands when the file has none.
void GameManager::use_rate_us_link() {
    LinkSettings links;
    engine::Status s = LinkSettings::load(world().assets_dir(), links);
    if (!s) {
        world().log().write("GameManager: " + s.message());
        return;
    }
    if (const std::string& rate_us = links.get(LinkSettings::kRateUs); !rate_us.empty()) storePageLink = rate_us;
}

// The menu's settings reach the level: the sensitivity scales wheel and tilt steering, and the
// chosen control method is the one the controls panel picks out.
void GameManager::apply_control_settings() {
    const Progress progress(world().store());
    if (auto* settings = engine::vehicle_settings(world())) settings->set_steering_sensitivity(progress.steering_gain());
    static constexpr const char* kMethodButtons[] = {"TiltBtn", "SteeringWheelBtn", "ArrowsBtn"};
    const int method = progress.control_method();
    if (method == 0 || !controlsPanel) return;
    GameObject* offered = controlsPanel->find_child(kMethodButtons[method - 1]);
    if (auto* image = offered ? offered->get_component<engine::Image>() : nullptr) image->color = kOfferedTint;
}

// Level-1 guidance, step 1: only the engine start is open.
void GameManager::lock_level_one_controls() {
    using namespace scene_helpers;
    GameObject* gear = panel_button("GearBtn");
    set_interactable(gear, false);
    set_component_enabled<engine::DashboardButton>(gear, false);
    set_interactable(panel_button("Camera"), false);
    GameObject* gas = panel_button("Gas");
    set_interactable(gas, false);
    set_component_enabled<engine::PedalInput>(gas, false);
}

void GameManager::Assets_Function() {
    if (!assests) return;
    for (const auto& piece : assests->children()) cargo_bodies::hold_fixed(*piece);
}

void GameManager::sound_Function() {
    set_listener_volume(world().store().get_float(Progress::kSoundKey));
    set_music_volume(world().store().get_float(Progress::kMusicKey));
}

// ---- clock and frame update ----

void GameManager::time_Fucntion() {
    mint = m_time / 60;
    sec = m_time % 60;
    if (txtTime) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", mint, sec);
        txtTime->text = text;
    }
    if (!isGame) return;
    --m_time;
    if (m_time <= 0) {
        Levelfailed(3);
        isGame = false;
    }
}

void GameManager::update() {
    if (parkingImage && parkingImage->fill() == 1.0 && !oneTime) start_routine(ShowLevelComplete_Panel());
    watch_hook_up_gauge();
}

void GameManager::watch_hook_up_gauge() {
    if (!trailerAtachingBar) return;
    engine::Image& bar = *trailerAtachingBar;
    if (!carAttached) {
        if (bar.fill() > 0) {
            bar.set_fill(0);
            bar.game_object().set_active(false);
        }
        return;
    }
    bar.game_object().set_active(true);
    bar.add_fill(0.02 * world().time().time_scale());
    if (level() == 1 && !oneCall2) {
        // Level-1 guidance, step 5: from the gas to the brake.
        oneCall2 = true;
        scene_helpers::set_component_enabled<engine::Animator>(panel_button("Brake"), true);
        scene_helpers::set_component_enabled<engine::Animator>(panel_button("Gas"), false);
    }
    if (bar.fill() == 1.0 && !oneCall) {
        start_routine(TrilaAndAssestFunction());
        oneCall = true;
        if (infoPanel) {
            if (auto* anim = infoPanel->get_component<engine::Animator>()) anim->set_bool("x", true);
        }
    }
}

void GameManager::ChangerCamera() {
    using namespace scene_helpers;
    if (!playerCar || !rccMainCamera) return;
    GameObject* back = find_descendant(*playerCar, "BackCam");
    GameObject* front = find_descendant(*playerCar, "ForntCam");
    if (level() == 1 && !oneTime_CameraChange) {
        // Level-1 guidance, step 4: the camera locks again and the gas opens.
        oneTime_CameraChange = true;
        GameObject* camera = panel_button("Camera");
        set_interactable(camera, false);
        set_component_enabled<engine::Animator>(camera, false);
        show_first_child(camera, false);
        GameObject* gas = panel_button("Gas");
        set_interactable(gas, true);
        set_component_enabled<engine::Animator>(gas, true);
        set_component_enabled<engine::PedalInput>(gas, true);
        show_first_child(gas, true);
    }
    auto* driving = rccMainCamera->get_component<engine::DrivingCamera>();
    auto ride = [&](GameObject* spot) {
        if (driving) driving->set_enabled(false);
        if (!spot) return;
        rccMainCamera->set_parent(spot, false);
        rccMainCamera->transform().set_local_position({});
        rccMainCamera->transform().set_local_rotation(engine::Quat::identity());
    };
    switch (cameraCount) {
        case 0: ride(back); break;
        case 1: ride(front); break;
        default: {
            if (driving) driving->set_enabled(true);
            // The package's on-screen buttons on the first canvas pass the request on.
            auto* canvas = world().find_object_of_type<engine::Canvas>();
            auto* buttons = canvas ? canvas->game_object().get_component<engine::MobileButtons>() : nullptr;
            if (buttons) buttons->ChangeCamera();
        }
    }
    cameraCount = (cameraCount + 1) % 5;
}

void GameManager::StopCar() {
    if (playerCar) cargo_bodies::freeze(*playerCar);
}

// ---- the hook-up sequence ----

double GameManager::fade_alpha() const { return padeImage ? padeImage->color.a : 0; }

engine::Routine GameManager::TrilaAndAssestFunction() {
    engine::World& w = world();
    auto* driving = rccMainCamera ? rccMainCamera->get_component<engine::DrivingCamera>() : nullptr;
    if (driving) driving->set_enabled(false);
    if (rccMainCamera && playerCar) {
        // The camera must outlive the old truck, which it may be riding on.
        rccMainCamera->set_parent(nullptr);
        if (GameObject* spot = playerCar->find_child("CamPos")) {
            rccMainCamera->transform().set_position(spot->transform().position());
            rccMainCamera->transform().set_rotation(spot->transform().rotation());
        }
    }
    double fade = 0;
    if (padeImage) {
        padeImage->game_object().set_active(true);
        padeImage->color = engine::Color{0, 0, 0, 0};
    }
    co_await engine::next_frame();

    for (;;) {
        fade += w.time().delta_time();
        if (fade > 1) break;
        if (padeImage) padeImage->color = engine::Color{0, 0, 0, fade};
        co_await engine::next_frame();
    }

    if (level() == 1) level_one_black_screen();
    if (trailerAtachingBar) trailerAtachingBar->set_enabled(false);
    if (Trailer) w.destroy(*Trailer);
    engine::Ref<GameObject> gear_button = w.find("GearBtn");
    if (gear_button) {
        auto* image = gear_button->get_component<engine::Image>();
        auto* dashboard = gear_button->get_component<engine::DashboardButton>();
        // The reverse picture is named "4": leave the hook-up in a forward gear.
        if (image && dashboard && image->sprite == "4") dashboard->ChangeGear();
    }
    if (assests) {
        engine::Vec3 p = assests->transform().position();
        p.y += 0.5;
        assests->transform().set_position(p);
    }
    if (gear_button) gear_button->set_active(false);
    co_await engine::next_frame();

    if (playerCar) w.destroy(*playerCar);
    co_await engine::next_frame();

    swap_in_rig(gear_button.get());
    co_await engine::next_frame();

    if (level() == 1 && rccMainCamera) rccMainCamera->transform().translate({5, 5, 0}, true);
    make_cargo_live();
    if (auto* camera = w.find_object_of_type<engine::DrivingCamera>()) {
        camera->set_distance(19);
        camera->set_height(6);
    }
    co_await engine::wait_seconds(1);

    if (levelNameObj) {
        if (GameObject* points = levelNameObj->find_child("Points")) points->set_active(true);
    }
    if (padeImage) padeImage->set_enabled(false);
    if (auto* settings = engine::vehicle_settings(w)) settings->set_run_engine_at_awake(false);
    fade = 1;
    if (padeImage) padeImage->color = engine::Color{0, 0, 0, 1};
    co_await engine::next_frame();

    for (;;) {
        fade -= w.time().delta_time();
        if (fade < 0) break;
        if (padeImage) padeImage->color = engine::Color{0, 0, 0, fade};
        co_await engine::next_frame();
    }
    restart_aircraft();
}

// Level-1 guidance, step 7: the clock stops until the second information panel is closed.
void GameManager::level_one_black_screen() {
    using namespace scene_helpers;
    set_component_enabled<engine::Animator>(panel_button("Brake"), false);
    set_interactable(panel_button("GearBtn"), true);
    set_interactable(panel_button("Camera"), true);
    show_first_child(panel_button("Gas"), false);
    if (infoPanel) infoPanel->set_active(false);
    isGame = false;
    if (infoPanel2) infoPanel2->set_active(true);
    world().log().write("yes");
}

void GameManager::swap_in_rig(GameObject* gear_button) {
    engine::World& w = world();
    if (gear_button) gear_button->set_active(true);
    GameObject* after = w.find("After");
    GameObject* rig = nullptr;
    if (selected_truck() == 3) {
        if (assests) w.destroy(*assests);
        GameObject* group = after ? after->find_child("Truck4") : nullptr;
        rig = group ? group->find_child("Truck4") : nullptr;
        if (group) {
            group->set_active(true);
            if (GameObject* cargo = group->find_child("Assets4")) {
                for (const auto& piece : cargo->children()) cargo_bodies::give_material(*piece, material);
            }
        }
    } else if (after) {
        rig = after->child(static_cast<std::size_t>(std::max(selected_truck(), 0)));
    }
    if (!rig) {
        w.log().write("GameManager: no prepared rig under \"After\" for truck " + std::to_string(selected_truck()));
        return;
    }
    playerCar = rig;
    lightcontroller = rig->get_component_in_children<LightController>(true);
    if (auto* settings = engine::vehicle_settings(w)) settings->set_run_engine_at_awake(true);
    rig->set_active(true);
    if (auto* driving = rccMainCamera ? rccMainCamera->get_component<engine::DrivingCamera>() : nullptr) {
        driving->set_target(rig);
        driving->set_height(6);
        driving->set_distance(19);
        driving->set_enabled(true);
    }
}

void GameManager::make_cargo_live() {
    if (!assests) return;
    for (const auto& piece : assests->children()) {
        cargo_bodies::make_live(*piece);
        cargo_bodies::give_material(*piece, material);
    }
}

void GameManager::restart_aircraft() {
    GameObject* plane = world().find("AirPlane");
    if (!plane) return;
    const int lvl = level();
    if (lvl != 1 && lvl != 2) return;
    auto* script = plane->get_component<AirplaneScript>();
    if (auto* sound = plane->get_component<engine::AudioSource>()) sound->set_enabled(true);
    if (!script) return;
    script->set_enabled(true);
    if (lvl == 1) {
        script->index = 0;
        script->speed = 50;
        script->i += 1;
    }
}

// ---- outcomes ----

void GameManager::UI_Sound(const engine::AudioClipRef& clip) {
    if (!audioSource) return;
    audioSource->set_clip(clip.get());
    audioSource->play();
}

void GameManager::show_reason(int txt) {
    GameObject* texts[] = {txt1.get(), txt2.get(), txt3.get(), txt4.get()};
    if (txt < 1 || txt > 4) return;
    if (texts[txt - 1]) texts[txt - 1]->set_active(true);
    if (txt == 1) invoke("StopCar", 2);
}

// The first seven sound sources of the truck go quiet with the outcome.
void GameManager::silence_truck() {
    if (!playerCar) return;
    GameObject* sounds = playerCar->find_child("All Audio Sources");
    if (!sounds) return;
    for (std::size_t i = 0; i < 7 && i < sounds->child_count(); ++i) {
        if (auto* source = sounds->child(i)->get_component<engine::AudioSource>()) source->volume = 0;
    }
}

void GameManager::freeze_truck() {
    if (playerCar) cargo_bodies::freeze(*playerCar);
}

void GameManager::Levelfailed(int txt) {
    isGame = false;
    if (isadshow) {
        if (AdManager* a = ads()) {
            a->Unity_FB();
            a->Google_Show_Banner();
        }
        isadshow = false;
    }
    set_music_volume(0.1);
    if (rccMainCamera) scene_helpers::set_component_enabled<engine::DrivingCamera>(rccMainCamera.get(), false);
    show_reason(txt);
    UI_Sound(gameOverClip);
    silence_truck();
    if (gamePlayPanel) gamePlayPanel->set_active(false);
    if (levelFailedPanel) levelFailedPanel->set_active(true);
}

engine::Routine GameManager::ShowLevelComplete_Panel() {
    co_await engine::wait_seconds(1);
    if (!parkingImage || parkingImage->fill() != 1.0 || !isGame) co_return;
    isGame = false;
    set_music_volume(0.1);
    UI_Sound(levelComplete);
    Progress progress(world().store());
    const bool rate_us = progress.count_completion_for_rate_panel();
    if (!rate_us && isadshow) {
        if (AdManager* a = ads()) {
            a->Unity_FB();
            a->Google_Show_Banner();
        }
        isadshow = false;
    }
    const int score = levelManager ? levelManager->levelScore : 0;
    const int bonus = 5 * m_time;
    const int total = score + bonus;
    freeze_truck();
    progress.record_completion(progress.level(), total);
    if (txtLevelScore) txtLevelScore->text = std::to_string(score);
    if (txtTimeBounes) txtTimeBounes->text = std::to_string(bonus);
    if (txtTotalScore) txtTotalScore->text = std::to_string(total);
    if (gamePlayPanel) gamePlayPanel->set_active(false);
    if (rate_us) {
        if (rateUsPanel) rateUsPanel->set_active(true);
        progress.rate_panel_shown();
    } else if (levelCompletePanel) {
        levelCompletePanel->set_active(true);
    }
    oneTime = true;
}

void GameManager::leave_for_scene(int scene, GameObject* panel) {
    if (AdManager* a = ads()) {
        a->Admob_Unity_FB();
        a->Google_Hide_Banner();
    }
    start_routine(loadScene(scene, panel));
}

void GameManager::RateUsPanel_Function(int btn) {
    if (btn == 1) {
        Progress(world().store()).mark_rated();
        world().open_link(storePageLink);
    } else if (btn == 2) {
        if (rateUsPanel) rateUsPanel->set_active(false);
        if (levelCompletePanel) levelCompletePanel->set_active(true);
    }
}

void GameManager::LevelCompletePanel_function(int btn) {
    click();
    switch (btn) {
        case 1: leave_for_scene(1, levelCompletePanel.get()); break;
        case 2:
            if (AdManager* a = ads()) {
                a->Admob_Unity_FB();
                a->Google_Hide_Banner();
            }
            Progress(world().store()).set_return_to_garage();
            start_routine(loadScene(0, levelCompletePanel.get()));
            break;
        case 3: leave_for_scene(0, levelCompletePanel.get()); break;
        case 4: world().open_link(levelCompletePromotionLink); break;
        default: break;
    }
}

void GameManager::levelFailedPanel_Function(int btn) {
    if (btn != 1 && btn != 2) return;
    if (AdManager* a = ads()) {
        a->Admob_Unity_FB();
        a->Google_Hide_Banner();
    }
    click();
    start_routine(loadScene(btn == 1 ? 1 : 0, levelFailedPanel.get()));
}

engine::Routine GameManager::loadScene(int sceneIndex, GameObject* paneltoHide) {
    if (paneltoHide) paneltoHide->set_active(false);
    if (loadingPanel) loadingPanel->set_active(true);
    auto load = world().load_scene_async(sceneIndex);
    while (!load->is_done() && !load->failed()) {
        if (slider) slider->set_value(std::clamp(load->progress() / 0.9, 0.0, 1.0));
        co_await engine::next_frame();
    }
}

// ---- in-level panels ----

void GameManager::set_steering(bool wheel, bool tilt) {
    auto* settings = engine::vehicle_settings(world());
    if (!settings) return;
    settings->set_use_steering_wheel_for_steering(wheel);
    settings->set_use_accelerometer_for_steering(tilt);
}

void GameManager::introductionPanel_Function(int btn) {
    if (btn != 1) return;
    click();
    if (IntroductionPanel) {
        if (auto* anim = IntroductionPanel->get_component<engine::Animator>()) anim->set_bool("x", true);
    }
    start_routine(showControlPanel());
}

engine::Routine GameManager::showControlPanel() {
    co_await engine::wait_seconds(0.5);
    if (controlsPanel) controlsPanel->set_active(true);
    co_await engine::wait_seconds(1);
    if (IntroductionPanel) IntroductionPanel->set_active(false);
}

void GameManager::ControlsPanel_Function(int btn) {
    click();
    switch (btn) {
        case 1: set_steering(true, false); break;
        case 2: set_steering(false, true); break;
        case 3: set_steering(false, false); break;
        default: return;
    }
    if (controlsPanel) {
        if (auto* anim = controlsPanel->get_component<engine::Animator>()) anim->set_bool("x", true);
    }
    start_routine(hideControlPanel());
}

engine::Routine GameManager::hideControlPanel() {
    co_await engine::wait_seconds(2);
    if (controlsPanel) controlsPanel->set_active(false);
    if (gamePlayPanel) gamePlayPanel->set_active(true);
}

void GameManager::GamePlayPanel_Function(int btn) {
    LightController* lights = lightcontroller.get();
    switch (btn) {
        case 1:
            if (AdManager* a = ads()) {
                a->FB_admob();
                a->Google_Show_Banner();
            }
            set_listener_volume(0);
            if (gamePlayPanel) gamePlayPanel->set_active(false);
            if (PausePanel) PausePanel->set_active(true);
            world().time().set_time_scale(0.0001);
            isGame = false;
            break;
        case 2: if (lights) lights->playHornSound(); break;
        case 3: if (lights) lights->doubleIndicators(); break;
        case 4: if (lights) lights->leftIndOn(); break;
        case 5: if (lights) lights->rightIndOn(); break;
        case 6: set_steering(true, false); break;
        case 7: set_steering(false, true); break;
        case 8: set_steering(false, false); break;
        default: break;
    }
}

void GameManager::PausePanel_Function(int btn) {
    // Leaving the pause gives back the player's own volume, not full sound.
    const double sound = world().store().get_float(Progress::kSoundKey);
    switch (btn) {
        case 1:
        case 3:
            if (AdManager* a = ads()) {
                a->Admob_Unity_FB();
                a->Google_Hide_Banner();
            }
            set_listener_volume(sound);
            click();
            start_routine(loadScene(btn == 1 ? 1 : 0, PausePanel.get()));
            break;
        case 2:
            if (AdManager* a = ads()) a->Google_Hide_Banner();
            set_listener_volume(sound);
            click();
            if (PausePanel) PausePanel->set_active(false);
            if (gamePlayPanel) gamePlayPanel->set_active(true);
            world().time().set_time_scale(1);
            isGame = true;
            break;
        case 4:
            click();
            world().open_link(pausePromotionLink);
            break;
        default: break;
    }
}

void GameManager::InfoPanel2_Funciton() {
    click();
    if (infoPanel2) infoPanel2->set_active(false);
    isGame = true;
}
