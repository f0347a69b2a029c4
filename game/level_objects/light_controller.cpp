/*
 * Button operations change indicatorState, and a repeating tick turns that state into lamps going
 * on and off, so the lamps lag the buttons by up to one tick. Sounds are child objects built by
 * CreateAudioSource, and each Ref to a source doubles as the record of whether that sound still
 * exists. That record is what makes the horn, radio and headlight sounds ignore repeated calls and
 * lets the indicator and wiper sounds be switched off again.
 */
#include "game/level_objects/light_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/level_link/scene_names.h"
#include "game/progress/progress.h"

using namespace scene_names;

using engine::GameObject;
using engine::Ref;

namespace {

// Index of the last message, counted from 0: five turns, 0 to 4, before the counter starts over.
constexpr int kLastRadioMessage = 4;

// A lamp counts as lit when it is visible with its parents; an unset lamp is dark and stays so.
bool shown(const Ref<GameObject>& lamp) { return lamp && lamp->active_in_hierarchy(); }

void set_shown(const Ref<GameObject>& lamp, bool on) {
    if (lamp) lamp->set_active(on);
}

}  // namespace

void LightController::reflect(engine::TypeBuilder<LightController>& t) {
    t.field("indicatorState", &LightController::indicatorState);
    t.field("leftInd", &LightController::leftInd);
    t.field("rightInd", &LightController::rightInd);
    t.field("frontLights", &LightController::frontLights);
    t.field("radioChatterCounter", &LightController::radioChatterCounter);
    t.field("isLightOn", &LightController::isLightOn);
    t.field("reverseClip", &LightController::reverseClip);
    t.field("brakeClip", &LightController::brakeClip);
    t.field("windShieldClip", &LightController::windShieldClip);
    t.field("hornClip", &LightController::hornClip);
    t.field("indicatorClip", &LightController::indicatorClip);
    t.field("lightsOnClip", &LightController::lightsOnClip);
    t.field("parkClip", &LightController::parkClip);
    t.field("radioChatterClips", &LightController::radioChatterClips);
    t.field("reverseSource", &LightController::reverseSource);
    t.field("brakeSource", &LightController::brakeSource);
    t.field("windShieldSource", &LightController::windShieldSource);
    t.field("hornSource", &LightController::hornSource);
    t.field("radioChatter", &LightController::radioChatter);
    t.field("indicatorSource", &LightController::indicatorSource);
    t.field("lightsOnSource", &LightController::lightsOnSource);
    t.field("parkSource", &LightController::parkSource);
    t.op("leftIndOn", &LightController::leftIndOn);
    t.op("rightIndOn", &LightController::rightIndOn);
    t.op("doubleIndicators", &LightController::doubleIndicators);
    t.op("frontLightsToggle", &LightController::frontLightsToggle);
    // start schedules this operation by the same string, so the two spellings must stay equal.
    t.op("IndicatorFunction", &LightController::IndicatorFunction);
    t.op("playHornSound", &LightController::playHornSound);
    t.op("playIndicatorSound", &LightController::playIndicatorSound);
    t.op("playWiperSound", &LightController::playWiperSound);
    t.op("playRadioChatter", &LightController::playRadioChatter);
    t.op("playBrakeSound", &LightController::playBrakeSound);
    t.op("playReverseSound", &LightController::playReverseSound);
    t.op("lightsOnSound", &LightController::lightsOnSound);
    t.op("playParkSound", &LightController::playParkSound);
    t.op("handbrakeSound", &LightController::handbrakeSound);
}

void LightController::start() {
    indicatorState = IndState::None;
    radioChatterCounter = 0;
    // The first tick comes after one second and then every half second. Each tick flips the lamp,
    // so a full blink, on and off, takes one second.
    invoke_repeating("IndicatorFunction", 1, 0.5);
}

// The settings write "Sound" as a float, which the int read gives as 0: the gate then lets the
// sound through and the listener volume does the muting.
bool LightController::sound_allowed() const { return world().store().get_int(Progress::kSoundKey) == 0; }

// ---- indicators and headlights ----

void LightController::leftIndOn() {
    // A second press cancels. The lamp is put out at once here, since it may be in the lit half of
    // its blink and would otherwise stay on until the next tick.
    if (indicatorState == IndState::LeftInd) {
        indicatorState = IndState::None;
        set_shown(leftInd, false);
    } else {
        // Only the state changes; the next tick lights this lamp and puts out the other side.
        indicatorState = IndState::LeftInd;
    }
    // Must follow the state change, because playIndicatorSound reads the new state to decide
    // whether the ticking ends.
    playIndicatorSound();
}

void LightController::rightIndOn() {
    if (indicatorState == IndState::RightInd) {
        indicatorState = IndState::None;
        set_shown(rightInd, false);
    } else {
        indicatorState = IndState::RightInd;
    }
    playIndicatorSound();
}

void LightController::doubleIndicators() {
    // Works like the single-side buttons but clears both lamps. Pressing it while one side blinks
    // replaces that side's state, so cancelling the hazards leads to None and not back to the
    // earlier side.
    if (indicatorState == IndState::DoubleInd) {
        set_shown(leftInd, false);
        set_shown(rightInd, false);
        indicatorState = IndState::None;
    } else {
        indicatorState = IndState::DoubleInd;
    }
    playIndicatorSound();
}

void LightController::IndicatorFunction() {
    switch (indicatorState) {
        case IndState::LeftInd:
            // The lamp's own visibility is the blink's memory, so no separate phase is stored.
            // Switching from right to left with the left lamp dark lights the left and clears the
            // right in the same tick.
            if (shown(leftInd)) {
                set_shown(leftInd, false);
                return;
            }
            set_shown(leftInd, true);
            set_shown(rightInd, false);
            return;
        case IndState::RightInd:
            if (shown(rightInd)) {
                set_shown(rightInd, false);
                return;
            }
            set_shown(rightInd, true);
            set_shown(leftInd, false);
            return;
        case IndState::DoubleInd: {
            // Both follow the left lamp, so hazards started mid-blink keep its phase.
            const bool lit = !shown(leftInd);
            set_shown(leftInd, lit);
            set_shown(rightInd, lit);
            return;
        }
        case IndState::None:
            // Runs on every idle tick, so a lamp switched on by other means goes dark within half
            // a second.
            set_shown(leftInd, false);
            set_shown(rightInd, false);
            return;
    }
}

void LightController::frontLightsToggle() {
    lightsOnSound();
    isLightOn = !isLightOn;
    set_shown(frontLights, isLightOn);
}

// ---- sounds ----

engine::AudioSource* LightController::CreateAudioSource(const std::string& audioName, float minDistance, float volume,
                                                        const engine::AudioClipRef& audioClip, bool loop, bool playNow,
                                                        bool destroyAfterFinished) {
    GameObject& sound = world().create_object(audioName, &game_object());
    // The new object is a child of the truck, placed at the truck's own pose so the sound comes
    // from there.
    sound.transform().set_position_and_rotation(transform().position(), transform().rotation());
    auto* source = sound.add_component<engine::AudioSource>();
    source->minDistance = minDistance;
    source->volume = volume;
    source->clip = audioClip;
    source->loop = loop;
    source->spatialBlend = 1;
    if (playNow) source->play();
    // The timer runs for one clip length from now. For a looping source this is what ends the
    // sound: a 1.5 second clip is heard once and its object then goes.
    if (destroyAfterFinished) world().destroy(sound, audioClip.length());
    return source;
}

engine::AudioSource* LightController::make_sound(const std::string& name, const engine::AudioClipRef& clip,
                                                 float volume, bool destroy_after) {
    // Looping is on for every sound made here, so destroy_after decides between one pass of the
    // clip and a sound that runs until someone destroys its object.
    return CreateAudioSource(name, kMinDistance, volume, clip, true, true, destroy_after);
}

void LightController::playHornSound() {
    // While the last horn object lives its Ref is set and further presses do nothing; once the
    // timer destroys it the Ref is empty and the horn can sound again.
    if (!sound_allowed() || hornSource) return;
    hornSource = make_sound(kHornSound, hornClip, 1, true);
}

void LightController::playIndicatorSound() {
    if (!sound_allowed()) return;
    // The first press starts the ticking. Later presses find it running and leave it alone, so
    // going from left to right does not restart it; only a change to None ends it.
    if (!indicatorSource) {
        indicatorSource = make_sound(kIndicatorSound, indicatorClip, 1, false);
        return;
    }
    if (indicatorState == IndState::None) world().destroy(indicatorSource->game_object());
}

void LightController::playWiperSound() {
    if (!sound_allowed()) return;
    // Acts as a toggle: the first call starts the loop and the next one destroys it, leaving the
    // Ref empty for the call after.
    if (windShieldSource) {
        world().destroy(windShieldSource->game_object());
        return;
    }
    windShieldSource = make_sound(kWindShieldSound, windShieldClip, 1, false);
}

// The scene should give five messages; a missing one is skipped in silence rather than read past
// the end of the list, and the turn still moves on.
const engine::AudioClipRef* LightController::radio_clip() const {
    if (radioChatterCounter < 0 || radioChatterCounter >= static_cast<int>(radioChatterClips.size())) return nullptr;
    return &radioChatterClips[static_cast<std::size_t>(radioChatterCounter)];
}

void LightController::playRadioChatter() {
    // A call while a message is still playing is dropped and does not use up a turn.
    if (!sound_allowed() || radioChatter) return;
    if (const engine::AudioClipRef* clip = radio_clip()) radioChatter = make_sound(kRadioChatterSound, *clip, 1, true);
    // Runs through 0, 1, 2, 3, 4 and back to 0, whether or not a clip was found for this turn.
    radioChatterCounter = radioChatterCounter == kLastRadioMessage ? 0 : radioChatterCounter + 1;
}

// Brake and reverse sounds are made silent and never cleared: each call adds one more object.
void LightController::playBrakeSound() {
    if (!sound_allowed()) return;
    brakeSource = make_sound(kBrakeSound, brakeClip, 0, false);
}

void LightController::playReverseSound() { reverseSource = make_sound(kReverseSound, reverseClip, 0, false); }

void LightController::lightsOnSound() {
    // Switching the headlights again before the clip has run its length makes no second sound.
    if (!sound_allowed() || lightsOnSource) return;
    lightsOnSource = make_sound(kLightsOnSound, lightsOnClip, 1, true);
}

// Only the old source goes, not its object, which still ends on its own timer.
void LightController::playParkSound() {
    if (!sound_allowed()) return;
    // Unlike the horn, a repeated call cuts off the sound in progress and starts afresh.
    if (parkSource) world().destroy(*parkSource);
    parkSource = make_sound(kParkSound, parkClip, 1, true);
}

void LightController::handbrakeSound() {}
