// GameManager: the level controller of the gameplay scene, the class the scene and its buttons name.
// It sets the chosen level up, runs the level clock, watches the hook-up and parking gauges every
// frame and starts the one outcome of the visit. Its parts live beside it: the level-1 guidance
// (LevelOneGuidance), the rig swap (HookUpSequence), the outcomes (LevelOutcomes), the panel
// buttons (LevelPanels), the camera views (CameraCycle) and the ad calls (LevelAds). Level objects reach it through the LevelLink it
// implements. Leans on the engine facades (ui, audio, anim, physics, vehicle) and the progress.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/physics_material.h"
#include "game/level_link/level_link.h"
#include "game/level_play/camera_cycle.h"
#include "game/level_play/hook_up_sequence.h"
#include "game/level_play/level_one_guidance.h"
#include "game/level_play/level_outcomes.h"
#include "game/level_play/level_panels.h"
#include "game/level_play/shown_gauge.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class LevelManager;
class LightController;

class GameManager : public LevelLink {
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
    // The dashboard buttons run their steps of the level-1 guidance through it.
    LevelOneGuidance& level_one_guidance() { return m_guidance; }

    // What level objects may ask of and tell the level.
    bool level_live() const override { return isGame; }
    void stop_level() override { isGame = false; }
    void fail_level(FailureReason reason) override { Levelfailed(static_cast<int>(reason)); }
    void report_hooked_up(bool in_position) override { carAttached = in_position; }
    double parking_progress() const override { return m_parking_gauge.value(); }
    void fill_parking(double step) override { m_parking_gauge.add(step); }
    void empty_parking() override { m_parking_gauge.set(0); }
    void play_parking_sound() override { UI_Sound(parkingAudio); }
    void stop_ui_sound() override;
    engine::GameObject* driven_truck() const override { return playerCar.get(); }
    engine::GameObject* level_object() const override { return levelNameObj.get(); }

private:
    // The parts work on the controller's fields, the contract the scene and its tools read.
    friend class HookUpSequence;
    friend class LevelOutcomes;
    friend class LevelPanels;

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
    // The progress the two gauge images show: parking at the destination, and the hook-up.
    ShownGauge m_parking_gauge{parkingImage};
    ShownGauge m_hook_up_gauge{trailerAtachingBar};
    LevelOneGuidance m_guidance{*this};
    HookUpSequence m_hook_up{*this};
    LevelPanels m_panels{*this};
    CameraCycle m_camera{*this};
    LevelOutcomes m_outcomes{*this};

    int level() const;
    int selected_truck() const;
    void use_rate_us_link();
    void apply_control_settings();
    void set_music_volume(double volume);
    void set_listener_volume(double volume);
    void click();
    void watch_hook_up_gauge();
};
