// MainMenuScript: the menu scene's controller. At the scene's start it hides the banner, resets the
// time scale, shows the cash, seeds or restores the settings, reopens the garage after a level
// when asked and unlocks the completed levels' buttons; then it answers the buttons of the main
// menu, garage, level selection, settings, share and exit panels by their codes, watches the back
// key and hands over to the gameplay scene behind the loading panel.
// Leans on the engine facades (ui, audio, anim), the showroom camera, the saved progress, the
// links file and the ad orchestration.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip_ref.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/progress/link_settings.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

struct OrbitSettings;
class levelslectionScript;

class MainMenuScript : public engine::Component {
    CONVOY_COMPONENT(MainMenuScript)

public:
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> CarSelectionPanel;
    engine::Ref<engine::GameObject> LevelSelectionPanel;
    engine::Ref<engine::GameObject> sharePanel;
    engine::Ref<engine::GameObject> exitPanel;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> truckInfoPanel;
    engine::Ref<engine::GameObject> maskPanel;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Button> animationBtn;
    engine::Ref<engine::Animator> settingBtnAnim;
    std::vector<engine::Ref<engine::GameObject>> cars;

private:
    int previousCar = 0;
    int currentSelectedCar = 0;

public:
    engine::Ref<engine::GameObject> buyCarBtn;
    engine::Ref<engine::GameObject> PlayBtn;
    engine::Ref<engine::Text> carPriceTxt;
    engine::Ref<engine::Text> cashTxt;
    engine::Ref<engine::GameObject> messageTxt;
    engine::Ref<engine::GameObject> CarLockImage;
    std::vector<int> carPrice;
    engine::Ref<engine::GameObject> garage;
    engine::Ref<engine::Slider> slider;
    std::vector<std::string> levelUnlockImg;
    std::vector<engine::Ref<engine::Button>> levelButtons;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<engine::Image> soundImg, musicImg, controlsImag;
    std::string soundOn, soundOff, buttonControlIcon, steeringControlIcon, tiltControlIcon;
    // The main camera's orbit record, taken at start-up (not a scene field: it points into CameraMove).
    OrbitSettings* tcs_orbitcamra = nullptr;
    engine::Ref<engine::Text> speedTxt, accelarationTxt, handlingTxt;
    engine::Ref<engine::Image> bGImg;
    engine::Ref<engine::Button> truckInfoBtn;

private:
    bool called = false;
    int noOfunlocklevels = 0;

public:
    engine::AudioClipRef buttonClick;
    engine::AudioClipRef buycar1;
    engine::AudioClipRef buycar2;
    engine::AudioClipRef nextAndPrevious;
    engine::AudioClipRef truckInfo1;
    engine::AudioClipRef truckInfo2;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Slider> soundSlider, musicSlider, sensitivitySlider;
    engine::Ref<engine::Button> tiltBtn, steeringBtn, buttonControlbtn;

private:
    engine::Color buttonActiveColor;
    engine::Color buttonInactiveColor;

public:
    std::vector<engine::Ref<engine::Image>> trucksImages;
    std::vector<std::string> truckSprites_nonGlow;
    std::vector<std::string> truckSprites_Glow;

    void start() override;
    void update() override;
    engine::Status check_fields() const override;

    // Main menu, share and exit panels.
    void MainMenuPanel_Function(int btn);
    void SharePanel_Function(int btn);
    void ExitPanel_Function(int btn);
    void privicy();
    void enableAnimationBtn();
    void hideMaskpanel();
    void UI_Sound(const engine::AudioClipRef& clip);
    engine::Routine LoadScene();

    // Settings panel.
    void SoundSartup_function();
    void SettingPanel_Function(int btn);

    // Garage.
    void CarSelectionPanel_Function(int btn);
    void ButtonChange(int btn);
    void CarPrice();
    void BuyCar();
    void CameraPositionSetting();
    engine::Routine Message();
    engine::Routine HideTruckInfo();

    // Level selection.
    void LevelSelectionPanel_Function(int level);
    void LevelSelectionFunction(int level);
    void levelSelectionPanel_BackBtn();
    engine::Routine hh(engine::GameObject* slider_object);

    int current_slot() const { return currentSelectedCar; }
    int previous_slot() const { return previousCar; }
    int unlocked_levels() const { return noOfunlocklevels; }
    bool hh_called() const { return called; }
    const engine::Color& active_color() const { return buttonActiveColor; }
    const engine::Color& inactive_color() const { return buttonInactiveColor; }

private:
    void unlock_scan();
    void open_garage_from_level();
    void show_cash();
    void browse(int btn);
    void highlight(int slot, bool on);
    void show_car(int slot, bool on);
    void open_link(std::string_view name);
    void set_music_volume(double volume);
    void set_listener_volume(double volume);
    void colour_controls(engine::Button* active);
    levelslectionScript* level_pages() const;
    int slot_count() const { return static_cast<int>(cars.size()); }
    bool slot_known(int slot) const { return slot >= 0 && slot < slot_count(); }
    std::string truck_key(int slot) const;

    LinkSettings m_links;
};
