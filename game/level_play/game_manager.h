// GameManager: the level controller of the gameplay scene. It sets the chosen level up, runs the
// level clock, watches the hook-up and parking gauges every frame, swaps the truck for its
// prepared rig behind a fade, decides the one outcome of the visit, and answers the buttons of
// every in-level panel. Level objects find it by the object name "Game_Manager" or `instance`.
// Leans on the engine facades (ui, audio, anim, physics, vehicle) and the saved progress.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/physics_material.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class AdManager;
class LevelManager;
class LightController;

class GameManager : public engine::Component {
    CONVOY_COMPONENT(GameManager)

public:
    // The scene's level controller, set when the component wakes.
    static engine::Ref<GameManager> instance;

    engine::PhysicsMaterial material;
    engine::Ref<engine::Image> parkingImage;
    bool attached = false;
    engine::Ref<engine::GameObject> Trailer;
    engine::Ref<engine::GameObject> assests;
    bool carAttached = false;
    engine::Ref<engine::Image> padeImage;
    engine::Ref<engine::Image> trailerAtachingBar;
    engine::Ref<engine::GameObject> IntroductionPanel, gamePlayPanel, levelCompletePanel, levelFailedPanel,
        controlsPanel, PausePanel, loadingPanel, rateUsPanel, infoPanel, infoPanel2;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::GameObject> playerCar;
    engine::Ref<engine::GameObject> rccMainCamera;
    bool isGame = false;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<engine::Text> txtLevelScore, txtTimeBounes, txtTotalScore;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::GameObject> txt1, txt2, txt3, txt4;
    std::vector<engine::Ref<engine::GameObject>> animals;
    std::vector<engine::Ref<engine::GameObject>> beforeAnimalslist, afterAnimalslist;
    engine::Ref<engine::GameObject> levelNameObj;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipRef BtnClick, gameOverClip, levelComplete, parkingAudio;
    bool isadshow = false;
    // Store pages opened from the panels (the game's own page, and two promoted games).
    std::string storePageLink, levelCompletePromotionLink, pausePromotionLink;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    // Set-up and clock.
    void Assets_Function();
    void sound_Function();
    void time_Fucntion();
    void FixedUpadate() {}
    void ChangerCamera();
    void StopCar();

    // Hook-up and outcomes.
    engine::Routine TrilaAndAssestFunction();
    engine::Routine ShowLevelComplete_Panel();
    void Levelfailed(int txt);
    void showLevelFailedPanel() {}
    void UI_Sound(const engine::AudioClipRef& clip);
    void levelFailedPanel_Function(int btn);
    void LevelCompletePanel_function(int btn);
    void RateUsPanel_Function(int btn);
    engine::Routine loadScene(int sceneIndex, engine::GameObject* paneltoHide);

    // In-level panels.
    void GamePlayPanel_Function(int btn);
    void PausePanel_Function(int btn);
    void ControlsPanel_Function(int btn);
    void introductionPanel_Function(int btn);
    engine::Routine showControlPanel();
    engine::Routine hideControlPanel();
    void InfoPanel2_Funciton();

    int seconds_left() const { return m_time; }
    LightController* light_controller() const;

private:
    bool oneTime = false;
    bool oneTime_CameraChange = false;
    int cameraCount = 0;
    bool oneCall = false;
    bool oneCall2 = false;
    int m_time = 0;
    int mint = 0;
    int sec = 0;
    int j = 0;
    engine::Ref<LightController> lightcontroller;

    int level() const;
    int selected_truck() const;
    engine::GameObject* panel_button(const char* name) const;
    void use_rate_us_link();
    void apply_control_settings();
    void lock_level_one_controls();
    void watch_hook_up_gauge();
    void level_one_black_screen();
    void set_music_volume(double volume);
    void set_listener_volume(double volume);
    void set_steering(bool wheel, bool tilt);
    void click();
    AdManager* ads() const;
    void leave_for_scene(int scene, engine::GameObject* panel);
    void show_reason(int txt);
    void silence_truck();
    void freeze_truck();
    void swap_in_rig(engine::GameObject* gear_button);
    void make_cargo_live();
    void restart_aircraft();
    double fade_alpha() const;
};
