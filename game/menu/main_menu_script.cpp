/*
 * Runs the menu scene as a set of panels that numbered button codes show and hide. Start-up
 * samples the control colours, finds the orbit limits, loads the links, restores the settings and
 * unlocks level buttons, and the handlers then work on that state. The selected slot is shared by
 * browsing, pricing, buying, the camera limits and the info card, so a handler changes it before
 * calling CarPrice or CameraPositionSetting. Choices that must outlast the scene go to the world's
 * store, directly or through Progress; the level is saved there before LoadScene is started.
 */
#include "game/menu/main_menu_script.h"

#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/paged_slider.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/menu/camera_move.h"
#include "game/menu/levelslection_script.h"
#include "game/progress/progress.h"

using engine::GameObject;

namespace {

// What the garage shows per truck: the camera's distance and the info card's three values.
struct TruckCard {
    float distance;
    const char* speed;
    const char* acceleration;
    const char* handling;
};
// Indexed by garage slot, so the rows have to stay in the order of the cars list. A slot past the
// fourth has no card: the readers check the range first and leave the texts and camera limits as
// they were.
constexpr std::array<TruckCard, 4> kTruckCards = {{
    {5, "80 %", "70 %", "70 %"},
    {5, "70 %", "60 %", "65 %"},
    {5, "65 %", "50 %", "55 %"},
    {6, "65 %", "70 %", "40 %"},
}};
// The showroom camera looks at every truck from between these pitches.
constexpr float kMinPitch = 11;
constexpr float kMaxPitch = 40;
constexpr int kGameplayScene = 1;

// An unset reference makes this a no-op, so the handlers can switch panels without testing each
// scene field.
void show(const engine::Ref<GameObject>& o, bool on) {
    if (o) o->set_active(on);
}

bool shown(const engine::Ref<GameObject>& o) { return o && o->active_self(); }

// Null both for an unset button and for one whose object carries no Image, so callers have a
// single pointer to test.
engine::Image* image_of(const engine::Ref<engine::Button>& b) {
    return b ? b->game_object().get_component<engine::Image>() : nullptr;
}

void set_text(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (t) t->text = value;
}

}  // namespace

// The slots, the unlock count, the called flag and the two colours are read_only because the code
// below computes them at run time. The strings are separate from the C++ names, so renaming a
// member does not rename what is registered for it.
void MainMenuScript::reflect(engine::TypeBuilder<MainMenuScript>& t) {
    t.field("mainMenuPanel", &MainMenuScript::mainMenuPanel);
    t.field("CarSelectionPanel", &MainMenuScript::CarSelectionPanel);
    t.field("LevelSelectionPanel", &MainMenuScript::LevelSelectionPanel);
    t.field("sharePanel", &MainMenuScript::sharePanel);
    t.field("exitPanel", &MainMenuScript::exitPanel);
    t.field("settingPanel", &MainMenuScript::settingPanel);
    t.field("loadingPanel", &MainMenuScript::loadingPanel);
    t.field("truckInfoPanel", &MainMenuScript::truckInfoPanel);
    t.field("maskPanel", &MainMenuScript::maskPanel);
    t.field("anim", &MainMenuScript::anim);
    t.field("animationBtn", &MainMenuScript::animationBtn);
    t.field("settingBtnAnim", &MainMenuScript::settingBtnAnim);
    t.field("cars", &MainMenuScript::cars);
    t.read_only("previousCar", &MainMenuScript::previousCar);
    t.read_only("currentSelectedCar", &MainMenuScript::currentSelectedCar);
    t.field("buyCarBtn", &MainMenuScript::buyCarBtn);
    t.field("PlayBtn", &MainMenuScript::PlayBtn);
    t.field("carPriceTxt", &MainMenuScript::carPriceTxt);
    t.field("cashTxt", &MainMenuScript::cashTxt);
    t.field("messageTxt", &MainMenuScript::messageTxt);
    t.field("CarLockImage", &MainMenuScript::CarLockImage);
    t.field("carPrice", &MainMenuScript::carPrice);
    t.field("garage", &MainMenuScript::garage);
    t.field("slider", &MainMenuScript::slider);
    t.field("levelUnlockImg", &MainMenuScript::levelUnlockImg);
    t.field("levelButtons", &MainMenuScript::levelButtons);
    t.field("camera", &MainMenuScript::camera);
    t.field("soundImg", &MainMenuScript::soundImg);
    t.field("musicImg", &MainMenuScript::musicImg);
    t.field("controlsImag", &MainMenuScript::controlsImag);
    t.field("soundOn", &MainMenuScript::soundOn);
    t.field("soundOff", &MainMenuScript::soundOff);
    t.field("buttonControlIcon", &MainMenuScript::buttonControlIcon);
    t.field("steeringControlIcon", &MainMenuScript::steeringControlIcon);
    t.field("tiltControlIcon", &MainMenuScript::tiltControlIcon);
    t.field("speedTxt", &MainMenuScript::speedTxt);
    t.field("accelarationTxt", &MainMenuScript::accelarationTxt);
    t.field("handlingTxt", &MainMenuScript::handlingTxt);
    t.field("bGImg", &MainMenuScript::bGImg);
    t.field("truckInfoBtn", &MainMenuScript::truckInfoBtn);
    t.read_only("called", &MainMenuScript::called);
    t.read_only("noOfunlocklevels", &MainMenuScript::noOfunlocklevels);
    t.field("buttonClick", &MainMenuScript::buttonClick);
    t.field("buycar1", &MainMenuScript::buycar1);
    t.field("buycar2", &MainMenuScript::buycar2);
    t.field("nextAndPrevious", &MainMenuScript::nextAndPrevious);
    t.field("truckInfo1", &MainMenuScript::truckInfo1);
    t.field("truckInfo2", &MainMenuScript::truckInfo2);
    t.field("audioSource", &MainMenuScript::audioSource);
    t.field("soundSlider", &MainMenuScript::soundSlider);
    t.field("musicSlider", &MainMenuScript::musicSlider);
    t.field("sensitivitySlider", &MainMenuScript::sensitivitySlider);
    t.field("tiltBtn", &MainMenuScript::tiltBtn);
    t.field("steeringBtn", &MainMenuScript::steeringBtn);
    t.field("buttonControlbtn", &MainMenuScript::buttonControlbtn);
    t.read_only("buttonActiveColor", &MainMenuScript::buttonActiveColor);
    t.read_only("buttonInactiveColor", &MainMenuScript::buttonInactiveColor);
    t.field("trucksImages", &MainMenuScript::trucksImages);
    t.field("truckSprites_nonGlow", &MainMenuScript::truckSprites_nonGlow);
    t.field("truckSprites_Glow", &MainMenuScript::truckSprites_Glow);
    t.op("MainMenuPanel_Function", &MainMenuScript::MainMenuPanel_Function);
    t.op("SharePanel_Function", &MainMenuScript::SharePanel_Function);
    t.op("ExitPanel_Function", &MainMenuScript::ExitPanel_Function);
    t.op("privicy", &MainMenuScript::privicy);
    t.op("enableAnimationBtn", &MainMenuScript::enableAnimationBtn);
    t.op("hideMaskpanel", &MainMenuScript::hideMaskpanel);
    t.op("LoadScene", &MainMenuScript::LoadScene);
    t.op("SoundSartup_function", &MainMenuScript::SoundSartup_function);
    t.op("SettingPanel_Function", &MainMenuScript::SettingPanel_Function);
    t.op("CarSelectionPanel_Function", &MainMenuScript::CarSelectionPanel_Function);
    t.op("ButtonChange", &MainMenuScript::ButtonChange);
    t.op("CarPrice", &MainMenuScript::CarPrice);
    t.op("BuyCar", &MainMenuScript::BuyCar);
    t.op("CameraPositionSetting", &MainMenuScript::CameraPositionSetting);
    t.op("Message", &MainMenuScript::Message);
    t.op("HideTruckInfo", &MainMenuScript::HideTruckInfo);
    t.op("LevelSelectionPanel_Function", &MainMenuScript::LevelSelectionPanel_Function);
    t.op("LevelSelectionFunction", &MainMenuScript::LevelSelectionFunction);
    t.op("levelSelectionPanel_BackBtn", &MainMenuScript::levelSelectionPanel_BackBtn);
    t.op("hh", &MainMenuScript::hh);
}

// The garage's per-slot lists go together; a scene that lists them unevenly would show one
// truck with another's price or picture.
engine::Status MainMenuScript::check_fields() const {
    // The slot checks below compare against cars.size() alone and then index the other four lists
    // with the same number. Equal lengths are what keep those accesses in range.
    const std::size_t n = cars.size();
    if (carPrice.size() != n || trucksImages.size() != n || truckSprites_nonGlow.size() != n ||
        truckSprites_Glow.size() != n) {
        return engine::Status::error("cars, carPrice, trucksImages, truckSprites_nonGlow and truckSprites_Glow need one "
                                     "entry per garage slot (cars has " + std::to_string(n) + ")");
    }
    // unlock_scan bounds its index by levelButtons only, then reads levelUnlockImg with it.
    if (levelUnlockImg.size() != levelButtons.size()) {
        return engine::Status::error("levelUnlockImg and levelButtons need one entry per lockable level");
    }
    // truck_key reads the name of cars[slot] without a null test, so an empty entry is refused
    // here.
    for (std::size_t i = 0; i < n; ++i) {
        if (!cars[i]) return engine::Status::error("cars[" + std::to_string(i) + "] names no object");
    }
    return engine::Status::ok();
}

// ---- start-up and the back key ----

void MainMenuScript::start() {
    if (AdManager* a = AdManager::Instance.get()) a->Google_Hide_Banner();
    // The scene's own colours are the source: the tilt button has to be drawn as active and the
    // steering button as inactive. This must run before SoundSartup_function repaints the buttons,
    // or a saved choice of steering would swap the two samples' meaning.
    if (engine::Image* tilt = image_of(tiltBtn)) buttonActiveColor = tilt->color;
    if (engine::Image* wheel = image_of(steeringBtn)) buttonInactiveColor = wheel->color;
    world().time().set_time_scale(1);
    // The pointer leads into the CameraMove component and owns nothing. Without a tagged camera or
    // that component it stays null, and CameraPositionSetting then skips the limits.
    if (GameObject* main = world().find_with_tag("MainCamera")) {
        if (auto* orbit = main->get_component<CameraMove>()) tcs_orbitcamra = &orbit->orbitSettings;
    }
    engine::Status links = LinkSettings::load(world().assets_dir(), m_links);
    // A failed load does not stop start-up; the menu goes on, and open_link reports a link that
    // turns out empty when its button is pressed.
    if (!links) world().log().write("MainMenuScript: " + links.message());
    show_cash();
    SoundSartup_function();
    if (world().store().get_string(Progress::kPanelKey) == Progress::kPanelTruckSelection) open_garage_from_level();
    unlock_scan();
}

// Takes the place of the main menu button's route into the garage when a level asks for it. The
// slot is set before CarPrice, which reads it to choose between the buy and play buttons; slot 0
// counts as owned, so play is shown.
void MainMenuScript::open_garage_from_level() {
    show(mainMenuPanel, false);
    show(CarSelectionPanel, true);
    show_car(0, true);
    show(garage, true);
    show(buyCarBtn, false);
    currentSelectedCar = 0;
    CarPrice();
    Progress(world().store()).take_return_to_garage();
}

// The key acts only while the main menu is showing. Opening the exit panel hides the main menu, so
// a second press does nothing.
void MainMenuScript::update() {
    const engine::Input& input = world().input();
    const bool back = input.key_down("Escape") || input.key_down("AC Back");
    if (!back || !shown(mainMenuPanel)) return;
    show(mainMenuPanel, false);
    show(exitPanel, true);
}

void MainMenuScript::show_cash() { set_text(cashTxt, std::to_string(Progress(world().store()).cash())); }

// ---- main menu, share and exit ----

void MainMenuScript::UI_Sound(const engine::AudioClipRef& clip) {
    // The menu's effects share this one source, so a new sound replaces the clip set for the one
    // before.
    if (!audioSource) return;
    audioSource->set_clip(clip.get());
    audioSource->play();
}

// An empty link is logged together with the file it was looked for in, and nothing is opened.
void MainMenuScript::open_link(std::string_view name) {
    const std::string& url = m_links.get(name);
    if (url.empty()) {
        world().log().write("MainMenuScript: no " + std::string(name) + " link in " + std::string(LinkSettings::kFile));
        return;
    }
    world().open_link(url);
}

// Code 1 enters the garage, 2 opens the developer page, 3 and 6 both open the store page, 4 and 5
// lead to settings and exit, and 7 flips two animators. Other codes do nothing, not even a click
// sound.
void MainMenuScript::MainMenuPanel_Function(int btn) {
    switch (btn) {
        case 1:
            UI_Sound(buttonClick);
            show(mainMenuPanel, false);
            show(CarSelectionPanel, true);
            show_car(0, true);
            currentSelectedCar = 0;
            show(buyCarBtn, false);
            show(PlayBtn, true);
            show(garage, true);
            // CarPrice has the last word on the buy and play buttons set just above, and both
            // calls here need the slot already at 0.
            CarPrice();
            CameraPositionSetting();
            highlight(0, true);
            break;
        case 2:
            open_link(LinkSettings::kDeveloperPage);
            UI_Sound(buttonClick);
            break;
        case 3:
        case 6:
            UI_Sound(buttonClick);
            open_link(LinkSettings::kStorePage);
            break;
        case 4:
            UI_Sound(buttonClick);
            show(mainMenuPanel, false);
            show(settingPanel, true);
            break;
        case 5:
            UI_Sound(buttonClick);
            show(mainMenuPanel, false);
            show(exitPanel, true);
            break;
        case 7:
            // Each animator inverts its own flag, so the two stay in step only if they start with
            // the same value.
            if (anim) anim->set_bool("x", !anim->get_bool("x"));
            if (settingBtnAnim) settingBtnAnim->set_bool("x", !settingBtnAnim->get_bool("x"));
            break;
        default: break;
    }
}

void MainMenuScript::SharePanel_Function(int btn) {
    if (btn != 1) return;
    UI_Sound(buttonClick);
    show(sharePanel, false);
    show(mainMenuPanel, true);
}

// The click plays for whatever code arrives; only 1 (quit) and 2 (back to the main menu) do more.
void MainMenuScript::ExitPanel_Function(int btn) {
    UI_Sound(buttonClick);
    if (btn == 1) {
        world().quit();
    } else if (btn == 2) {
        show(exitPanel, false);
        show(mainMenuPanel, true);
    }
}

void MainMenuScript::privicy() { open_link(LinkSettings::kPrivacyPolicy); }

void MainMenuScript::enableAnimationBtn() {
    if (animationBtn && !animationBtn->interactable) animationBtn->interactable = true;
}

void MainMenuScript::hideMaskpanel() {
    if (shown(maskPanel)) show(maskPanel, false);
}

// The panel goes up before the load is requested, so it covers the wait. The routine yields one
// frame and ends; it does not wait for the scene to finish loading.
engine::Routine MainMenuScript::LoadScene() {
    show(loadingPanel, true);
    world().load_scene_async(kGameplayScene);
    if (AdManager* a = AdManager::Instance.get()) a->FB_Unity();
    co_await engine::next_frame();
}

// ---- settings ----

void MainMenuScript::set_listener_volume(double volume) {
    if (auto* audio = world().system<engine::AudioSystem>()) audio->set_listener_volume(volume);
}

// The menu music plays on the audio source of the scene's camera.
void MainMenuScript::set_music_volume(double volume) {
    auto* cam = world().find_object_of_type<engine::Camera>();
    if (!cam) return;
    if (auto* music = cam->game_object().get_component<engine::AudioSource>()) music->volume = static_cast<float>(volume);
}

void MainMenuScript::colour_controls(engine::Button* active) {
    // Buttons are compared by pointer: the one passed in gets the active colour and the others the
    // inactive one. If null is passed, only unset references match it, and image_of skips those,
    // so the buttons that exist all turn inactive.
    for (const auto* b : {&tiltBtn, &steeringBtn, &buttonControlbtn}) {
        if (engine::Image* img = image_of(*b)) img->color = b->get() == active ? buttonActiveColor : buttonInactiveColor;
    }
}

void MainMenuScript::SoundSartup_function() {
    engine::Store& store = world().store();
    // The sound key doubles as the first-run marker. When it is absent the defaults are seeded,
    // the sliders go to 1, 1 and 0.5, steering is marked active, and nothing is read back from the
    // store.
    if (!store.has_key(Progress::kSoundKey)) {
        Progress(store).seed_first_run();
        if (soundSlider) soundSlider->set_value(1.0);
        if (musicSlider) musicSlider->set_value(1.0);
        if (sensitivitySlider) sensitivitySlider->set_value(0.5);
        set_listener_volume(1.0);
        set_music_volume(1.0);
        colour_controls(steeringBtn.get());
        return;
    }
    const double sound = store.get_float(Progress::kSoundKey);
    // The volume comes from the stored number, not from the slider, so a scene without a slider
    // still gets the saved level.
    set_listener_volume(sound);
    if (soundSlider) soundSlider->set_value(sound);
    const double music = store.get_float(Progress::kMusicKey);
    set_music_volume(music);
    if (musicSlider) musicSlider->set_value(music);
    if (sensitivitySlider) sensitivitySlider->set_value(store.get_float(Progress::kSensitivityKey));
    const int color = store.get_int(Progress::kColorKey);
    // Saved values 1 to 3 map to panel codes 4 to 6. A saved 2 becomes code 5, which marks
    // steering as active and stores 2 again. A value outside that range leaves the colours as the
    // scene drew them.
    if (color >= 1 && color <= 3) SettingPanel_Function(color + 3);
}

// Codes 1 to 3 save a slider's current value, and 1 and 2 also apply it at once; sensitivity is
// only stored. Codes 4 to 6 pick the control scheme, and 7 returns to the main menu.
void MainMenuScript::SettingPanel_Function(int btn) {
    engine::Store& store = world().store();
    switch (btn) {
        case 1:
            // Without a slider there is no value to take, so the volume and its stored key both
            // stay as they were.
            if (!soundSlider) return;
            set_listener_volume(soundSlider->value());
            store.set_float(Progress::kSoundKey, static_cast<float>(soundSlider->value()));
            break;
        case 2:
            if (!musicSlider) return;
            set_music_volume(musicSlider->value());
            store.set_float(Progress::kMusicKey, static_cast<float>(musicSlider->value()));
            break;
        case 3:
            if (sensitivitySlider) store.set_float(Progress::kSensitivityKey, static_cast<float>(sensitivitySlider->value()));
            break;
        case 4:
            colour_controls(tiltBtn.get());
            store.set_int(Progress::kColorKey, 1);
            break;
        case 5:
            colour_controls(steeringBtn.get());
            store.set_int(Progress::kColorKey, 2);
            break;
        case 6:
            colour_controls(buttonControlbtn.get());
            store.set_int(Progress::kColorKey, 3);
            break;
        case 7:
            UI_Sound(buttonClick);
            show(settingPanel, false);
            show(mainMenuPanel, true);
            break;
        default: break;
    }
}

// ---- garage ----

std::string MainMenuScript::truck_key(int slot) const {
    // Ownership follows the car object's name, not its slot. Reordering the garage keeps
    // purchases, while renaming a car object changes the key it is looked up under.
    return slot_known(slot) ? Progress::truck_ownership_key(cars[static_cast<std::size_t>(slot)]->name()) : "";
}

void MainMenuScript::show_car(int slot, bool on) {
    if (slot_known(slot)) show(cars[static_cast<std::size_t>(slot)], on);
}

// The thumbnail's animator and sprite change together. Callers switch the old slot off while
// currentSelectedCar still names it; after the slot moves on, the old thumbnail would keep
// glowing.
void MainMenuScript::highlight(int slot, bool on) {
    if (!slot_known(slot)) return;
    const auto i = static_cast<std::size_t>(slot);
    engine::Image* thumb = trucksImages[i].get();
    if (!thumb) return;
    if (auto* a = thumb->game_object().get_component<engine::Animator>()) a->set_enabled(on);
    thumb->sprite = on ? truckSprites_Glow[i] : truckSprites_nonGlow[i];
}

void MainMenuScript::CarSelectionPanel_Function(int btn) {
    switch (btn) {
        case 1:
        case 2: browse(btn); break;
        case 3:
            UI_Sound(buttonClick);
            show(CarSelectionPanel, false);
            show(LevelSelectionPanel, true);
            show_car(currentSelectedCar, false);
            // Browsing does not save the slot; it is stored only here, on the way to the level
            // panel.
            Progress(world().store()).set_selected_truck(currentSelectedCar);
            show(garage, false);
            break;
        case 4: BuyCar(); break;
        case 5:
            UI_Sound(buttonClick);
            show(CarSelectionPanel, false);
            show(mainMenuPanel, true);
            show_car(currentSelectedCar, false);
            show(garage, false);
            break;
        case 6: {
            UI_Sound(truckInfo1);
            show(truckInfoPanel, true);
            // Stays disabled until HideTruckInfo turns it back on, so further presses cannot start
            // overlapping hide routines.
            if (truckInfoBtn) truckInfoBtn->interactable = false;
            // The texts are filled here for the truck on show; while the panel stays open,
            // CameraPositionSetting refreshes them when the truck changes.
            if (currentSelectedCar >= 0 && currentSelectedCar < static_cast<int>(kTruckCards.size())) {
                const TruckCard& card = kTruckCards[static_cast<std::size_t>(currentSelectedCar)];
                set_text(speedTxt, card.speed);
                set_text(accelarationTxt, card.acceleration);
                set_text(handlingTxt, card.handling);
            }
            start_routine(HideTruckInfo());
            break;
        }
        default: break;
    }
}

void MainMenuScript::browse(int btn) {
    // With no cars, last would be -1, and stepping back from slot 0 would select it.
    if (cars.empty()) return;
    UI_Sound(nextAndPrevious);
    highlight(currentSelectedCar, false);
    // Takes down a shortage message at once instead of leaving it to its three-second wait.
    if (shown(messageTxt)) show(messageTxt, false);
    previousCar = currentSelectedCar;
    // Both directions wrap. With four cars last is 3: code 1 goes from slot 0 to 3, and code 2
    // goes from slot 3 to 0.
    const int last = slot_count() - 1;
    if (btn == 1) currentSelectedCar = currentSelectedCar == 0 ? last : currentSelectedCar - 1;
    else currentSelectedCar = currentSelectedCar < last ? currentSelectedCar + 1 : 0;
    show_car(previousCar, false);
    show_car(currentSelectedCar, true);
    CameraPositionSetting();
    CarPrice();
    highlight(currentSelectedCar, true);
}

// The argument is a garage slot, not a button code. Choosing the current slot or one outside the
// list changes nothing.
void MainMenuScript::ButtonChange(int btn) {
    if (btn == currentSelectedCar || !slot_known(btn)) return;
    highlight(currentSelectedCar, false);
    show_car(currentSelectedCar, false);
    show_car(btn, true);
    currentSelectedCar = btn;
    highlight(btn, true);
    CameraPositionSetting();
    CarPrice();
}

void MainMenuScript::CarPrice() {
    const int slot = currentSelectedCar;
    // Slot 0 is owned without asking Progress, so there is always a truck to play with.
    const bool owned = slot == 0 || Progress(world().store()).owns_truck(truck_key(slot));
    // Unknown slots share the owned branch, which keeps them from indexing carPrice below. A
    // locked truck priced 500 shows "500$" with the lock and buy button, and the play button is
    // hidden.
    if (owned || !slot_known(slot)) {
        show(CarLockImage, false);
        set_text(carPriceTxt, "");
        show(buyCarBtn, false);
        show(PlayBtn, true);
        return;
    }
    set_text(carPriceTxt, std::to_string(carPrice[static_cast<std::size_t>(slot)]) + "$");
    show(CarLockImage, true);
    show(buyCarBtn, true);
    show(PlayBtn, false);
}

void MainMenuScript::BuyCar() {
    if (!slot_known(currentSelectedCar)) return;
    const int price = carPrice[static_cast<std::size_t>(currentSelectedCar)];
    Progress progress(world().store());
    // Cash equal to the price is enough: 500 buys a truck at 500, while 499 brings the sound and
    // the message and leaves progress untouched.
    if (progress.cash() < price) {
        UI_Sound(buycar2);
        start_routine(Message());
        return;
    }
    UI_Sound(buttonClick);
    progress.purchase(truck_key(currentSelectedCar), price);
    // show_cash and CarPrice both read progress afresh, so they have to come after the purchase.
    show_cash();
    show(buyCarBtn, false);
    show(PlayBtn, true);
    CarPrice();
}

void MainMenuScript::CameraPositionSetting() {
    if (currentSelectedCar < 0 || currentSelectedCar >= static_cast<int>(kTruckCards.size())) return;
    const TruckCard& card = kTruckCards[static_cast<std::size_t>(currentSelectedCar)];
    if (tcs_orbitcamra) {
        // Both limits get the same number, leaving no zoom range: slot 3 is held at 6 and the
        // other carded slots at 5.
        tcs_orbitcamra->minDistance = card.distance;
        tcs_orbitcamra->maxDistance = card.distance;
        tcs_orbitcamra->minVerticalAngle = kMinPitch;
        tcs_orbitcamra->maxVerticalAngle = kMaxPitch;
    }
    // The card is rewritten only while it is on screen; opening it later fills it in anyway.
    if (!shown(truckInfoPanel)) return;
    set_text(speedTxt, card.speed);
    set_text(accelarationTxt, card.acceleration);
    set_text(handlingTxt, card.handling);
}

// browse may hide the text during the wait; hiding it again at the end then changes nothing.
engine::Routine MainMenuScript::Message() {
    show(messageTxt, true);
    co_await engine::wait_seconds(3);
    show(messageTxt, false);
}

// The card stays up for three seconds, then its animator's flag is set and the second clip's
// length is waited out. With a clip of 0.5 seconds the panel goes after about 3.5; without an
// animator or a second clip it goes straight after the three.
engine::Routine MainMenuScript::HideTruckInfo() {
    co_await engine::wait_seconds(3);
    engine::Animator* card = bGImg ? bGImg->game_object().get_component<engine::Animator>() : nullptr;
    if (card) {
        card->set_bool("x", true);
        const auto clips = card->clips();
        if (clips.size() > 1) co_await engine::wait_seconds(clips[1].length);
    }
    show(truckInfoPanel, false);
    if (truckInfoBtn) truckInfoBtn->interactable = true;
}

// ---- level selection ----

void MainMenuScript::unlock_scan() {
    std::vector<int> unlocked;
    // The count is kept as Progress returns it, even when some of the listed levels have no button
    // here.
    noOfunlocklevels = Progress(world().store()).unlock_scan(&unlocked);
    for (int k : unlocked) {
        // Progress may list more levels than this scene has buttons for; those are passed over.
        if (k >= static_cast<int>(levelButtons.size())) continue;
        engine::Button* b = levelButtons[static_cast<std::size_t>(k)].get();
        if (!b) continue;
        if (engine::Image* img = b->game_object().get_component<engine::Image>()) {
            img->sprite = levelUnlockImg[static_cast<std::size_t>(k)];
        }
        // Set even when the button has no image to change, so a missing picture does not keep a
        // level locked.
        b->interactable = true;
    }
}

levelslectionScript* MainMenuScript::level_pages() const {
    return LevelSelectionPanel ? LevelSelectionPanel->get_component<levelslectionScript>() : nullptr;
}

// The level is stored before LoadScene is started, so it is in place by the time the next scene is
// requested. The camera's page slider is switched off along with the panel.
void MainMenuScript::LevelSelectionPanel_Function(int level) {
    Progress(world().store()).set_level(level);
    if (GameObject* main = world().find_with_tag("MainCamera")) {
        if (auto* strip = main->get_component<engine::PagedSlider>()) strip->set_enabled(false);
    }
    show(LevelSelectionPanel, false);
    start_routine(LoadScene());
}

// Same hand-over as LevelSelectionPanel_Function, but the panel and the page slider are left
// alone.
void MainMenuScript::LevelSelectionFunction(int level) {
    Progress(world().store()).set_level(level);
    start_routine(LoadScene());
}

void MainMenuScript::levelSelectionPanel_BackBtn() {
    UI_Sound(buttonClick);
    show(CarSelectionPanel, true);
    // The arrows can be locked at the moment the player leaves, so the next arrow is made usable
    // again here while the pages are put away.
    if (levelslectionScript* pages = level_pages()) {
        for (const auto& page : pages->levelBtns) {
            if (page) page->game_object().set_active(false);
        }
        if (pages->nextBtn) pages->nextBtn->interactable = true;
    }
    show(LevelSelectionPanel, false);
    show(garage, true);
    // The truck was hidden when the level panel opened, but its slot was kept, so the same one
    // comes back.
    show_car(currentSelectedCar, true);
}

engine::Routine MainMenuScript::hh(GameObject* slider_object) {
    engine::Ref<GameObject> target = slider_object;
    // Makes nine page steps, one per frame, and tests the target on each pass because frames go by
    // in between. With no target the loop still runs its nine frames, and called is set after the
    // last.
    for (int i = 0; i < 9; ++i) {
        if (target) {
            if (auto* strip = target->get_component<engine::PagedSlider>()) strip->next_page();
        }
        co_await engine::next_frame();
    }
    called = true;
}
