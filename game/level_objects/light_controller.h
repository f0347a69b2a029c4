// LightController: a truck's turn indicators, hazard lights and headlights, and its incidental
// sounds. Each sound plays from a small object made on demand as a child of the truck, so it follows
// the truck in 3D and goes with it. Leans on the store's "Sound" setting as the gate for every sound
// but the reverse beep, and on Ref's emptiness once a sound object is destroyed.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"
#include "game/level_objects/ind_state.h"

namespace engine {
class GameObject;
}

class LightController : public engine::Component {
    CONVOY_COMPONENT(LightController)

public:
    IndState indicatorState = IndState::None;
    engine::Ref<engine::GameObject> leftInd;
    engine::Ref<engine::GameObject> rightInd;
    engine::Ref<engine::GameObject> frontLights;
    int radioChatterCounter = 0;
    bool isLightOn = false;

    engine::AudioClipRef reverseClip;
    engine::AudioClipRef brakeClip;
    engine::AudioClipRef windShieldClip;
    engine::AudioClipRef hornClip;
    engine::AudioClipRef indicatorClip;
    engine::AudioClipRef lightsOnClip;
    engine::AudioClipRef parkClip;
    std::vector<engine::AudioClipRef> radioChatterClips;

    // The latest sound of each kind; empty until made and again once it is destroyed.
    engine::Ref<engine::AudioSource> reverseSource;
    engine::Ref<engine::AudioSource> brakeSource;
    engine::Ref<engine::AudioSource> windShieldSource;
    engine::Ref<engine::AudioSource> hornSource;
    engine::Ref<engine::AudioSource> radioChatter;
    engine::Ref<engine::AudioSource> indicatorSource;
    engine::Ref<engine::AudioSource> lightsOnSource;
    engine::Ref<engine::AudioSource> parkSource;

    void start() override;

    void leftIndOn();
    void rightIndOn();
    void doubleIndicators();
    void frontLightsToggle();
    void IndicatorFunction();

    void playHornSound();
    void playIndicatorSound();
    void playWiperSound();
    void playRadioChatter();
    void playBrakeSound();
    void playReverseSound();
    void lightsOnSound();
    void playParkSound();
    void handbrakeSound();

    // One sound object under the truck; the caller keeps the returned source.
    engine::AudioSource* CreateAudioSource(const std::string& audioName, float minDistance, float volume,
                                           const engine::AudioClipRef& audioClip, bool loop, bool playNow,
                                           bool destroyAfterFinished);

private:
    static constexpr float kMinDistance = 5;

    bool sound_allowed() const;
    // A looping sound played at once, the settings every sound of this truck shares.
    engine::AudioSource* make_sound(const std::string& name, const engine::AudioClipRef& clip, float volume,
                                    bool destroy_after);
    const engine::AudioClipRef* radio_clip() const;
};
