// The truck's indicators, headlights and sound objects, on a truck written as a small scene.
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "game/level_link/scene_names.h"
#include "game/level_objects/light_controller.h"
#include "sandbox.h"

namespace convoy_test {
namespace {

using namespace scene_names;

using engine::AudioSource;
using engine::GameObject;

// The scene sets a state and counter that start() must put back to None and 0.
constexpr const char* kTruckScene = R"({"objects": [
    {"name": "Truck", "position": [10, 0, 5], "rotation": [0, 90, 0],
     "components": [{"type": "LightController",
                     "leftInd": "Truck/LeftLamp", "rightInd": "Truck/RightLamp", "frontLights": "Truck/Headlights",
                     "hornClip": "horn", "indicatorClip": "indicator_tick", "windShieldClip": "wiper",
                     "brakeClip": "brake", "reverseClip": "reverse_beep", "lightsOnClip": "lights_switch",
                     "parkClip": "parking",
                     "radioChatterClips": ["radio_chatter_1", "radio_chatter_2", "radio_chatter_3", "blast", "animal_call"],
                     "indicatorState": "DoubleInd", "radioChatterCounter": 3}],
     "children": [{"name": "LeftLamp", "active": false}, {"name": "RightLamp", "active": false},
                  {"name": "Headlights", "active": false}]}
]})";

// Loading and starting are kept apart: the constructor runs no frame, so a test can still write
// settings to the store before begin() starts the controller. Blink times are absolute game times,
// which hold only if begin() is called straight after loading.
struct TruckSandbox : Sandbox {
    explicit TruckSandbox(const char* scene = kTruckScene) {
        engine::Status s = load(scene);
        EXPECT_TRUE(s) << s.message();
    }
    // Runs the first frame, in which the controller starts.
    void begin() { frames(1); }

    GameObject& truck() { return at("Truck"); }
    LightController& lc() { return *truck().get_component<LightController>(); }
    bool left() { return at("Truck/LeftLamp").active_in_hierarchy(); }
    bool right() { return at("Truck/RightLamp").active_in_hierarchy(); }

    // Looks at the truck's direct children only and lists them in child order. A child with the
    // right name but no AudioSource is still counted, as a null entry; the parking test relies on
    // this, so check an entry before using it where a source may have been removed.
    std::vector<AudioSource*> sounds(const std::string& name) {
        std::vector<AudioSource*> out;
        for (const auto& child : truck().children()) {
            if (child->name() != name) continue;
            out.push_back(child->get_component<AudioSource>());
        }
        return out;
    }
    std::size_t sound_objects() {
        std::size_t n = 0;
        // The comparison adds 0 or 1, so unlike sounds() this counts only children that still have
        // a source, whatever their name. Lamps and headlights have none and add nothing.
        for (const auto& child : truck().children()) n += child->get_component<AudioSource>() != nullptr;
        return n;
    }
    // Game time half-way between blink k and k+1 (blink 0 is 1 s after start, then every 0.5 s).
    void after_blink(int k) { run_to(1.25 + 0.5 * k); }
};

TEST(LightController, LeftTwiceBlinksThenGoesDarkAndTheTickingStops) {
    TruckSandbox s;
    s.begin();
    EXPECT_EQ(s.lc().indicatorState, IndState::None);
    EXPECT_EQ(s.lc().radioChatterCounter, 0);

    s.lc().leftIndOn();
    EXPECT_EQ(s.lc().indicatorState, IndState::LeftInd);
    // The sound object must exist as soon as the call returns; no frame has run since the press.
    auto ticking = s.sounds(kIndicatorSound);
    ASSERT_EQ(ticking.size(), 1u);
    EXPECT_EQ(s.lc().indicatorSource.get(), ticking[0]);
    EXPECT_TRUE(ticking[0]->is_playing());
    EXPECT_TRUE(ticking[0]->loop);
    EXPECT_EQ(ticking[0]->clip->name, "indicator_tick");

    s.run_to(0.9);
    EXPECT_FALSE(s.left()) << "no blink before the first second";
    // Samples at 1.25, 1.75 and 2.25 s, each midway between two blinks, so a frame of delay either
    // way cannot change the result.
    const bool lit[] = {true, false, true};
    for (int k = 0; k < 3; ++k) {
        s.after_blink(k);
        EXPECT_EQ(s.left(), lit[k]) << "blink " << k;
        EXPECT_FALSE(s.right());
    }

    // A second press of the same side switches off. The state and the lamp are checked at once,
    // but the sound object only after a frame, since its removal takes effect then.
    s.lc().leftIndOn();
    EXPECT_EQ(s.lc().indicatorState, IndState::None);
    EXPECT_FALSE(s.left());
    s.frames(1);
    EXPECT_TRUE(s.sounds(kIndicatorSound).empty());
    EXPECT_FALSE(s.lc().indicatorSource);
    // Covers 2.75 to 4.25 s, where four more blinks would fall if the blinking still ran.
    for (int k = 3; k < 7; ++k) {
        s.after_blink(k);
        EXPECT_FALSE(s.left() || s.right()) << "blink " << k;
    }
    EXPECT_TRUE(s.sounds(kIndicatorSound).empty());
}

TEST(LightController, RightAfterLeftKeepsTheTickingAndDarkensLeftAtTheNextBlink) {
    TruckSandbox s;
    s.begin();
    s.lc().leftIndOn();
    s.after_blink(0);
    ASSERT_TRUE(s.left());
    // Kept to compare identity later: a count of 1 alone would also fit a ticking object that had
    // been removed and made again.
    AudioSource* tick = s.lc().indicatorSource.get();

    s.lc().rightIndOn();
    EXPECT_EQ(s.lc().indicatorState, IndState::RightInd);
    s.frames(1);
    EXPECT_EQ(s.sounds(kIndicatorSound).size(), 1u);
    EXPECT_EQ(s.lc().indicatorSource.get(), tick);
    // The right lamp was dark at the press, so its first blink lights it and the one after darkens
    // it.
    s.after_blink(1);
    EXPECT_TRUE(s.right());
    EXPECT_FALSE(s.left());
    s.after_blink(2);
    EXPECT_FALSE(s.right());
}

// Both lamps must follow the phase the left lamp had at the press, so that they blink together.
// Pressed after blink 0, left is lit and right dark, and the next blink must leave both dark; if
// each lamp merely flipped its own state, they would alternate instead.
TEST(LightController, HazardsTakeTheLeftLampsPhase) {
    struct Case {
        int pressed_after_blink;  // the left lamp is lit after even blinks
        bool lit_after_next;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        TruckSandbox s;
        s.begin();
        s.lc().leftIndOn();
        s.after_blink(c.pressed_after_blink);
        s.lc().doubleIndicators();
        EXPECT_EQ(s.lc().indicatorState, IndState::DoubleInd);
        for (int k = 1; k <= 3; ++k) {
            s.after_blink(c.pressed_after_blink + k);
            // With {0, false} the three blinks after the press give dark, lit, dark; with {1,
            // true} they give lit, dark, lit.
            const bool expected = k % 2 == 1 ? c.lit_after_next : !c.lit_after_next;
            EXPECT_EQ(s.left(), expected) << "pressed after blink " << c.pressed_after_blink << ", +" << k;
            EXPECT_EQ(s.right(), expected) << "pressed after blink " << c.pressed_after_blink << ", +" << k;
        }
        EXPECT_EQ(s.sounds(kIndicatorSound).size(), 1u);

        // Pressing again ends the hazards from either phase: both lamps are dark at once, even if
        // the last blink had lit them.
        s.lc().doubleIndicators();
        EXPECT_EQ(s.lc().indicatorState, IndState::None);
        EXPECT_FALSE(s.left() || s.right());
        s.frames(1);
        EXPECT_TRUE(s.sounds(kIndicatorSound).empty());
    }
}

// The component is given no lamps, headlights or clips. Each indicator mode runs through at least
// one blink, so the timed code meets the missing objects as well as the calls themselves. Reaching
// the end is most of the check.
TEST(LightController, UnsetLampsAndHeadlightsAreTolerated) {
    TruckSandbox s(R"({"objects": [{"name": "Truck", "components": [{"type": "LightController"}]}]})");
    s.begin();
    s.lc().leftIndOn();
    s.after_blink(0);
    s.lc().rightIndOn();
    s.after_blink(1);
    s.lc().doubleIndicators();
    // Skips one sample, so the hazards run through two blinks, one for each phase.
    s.after_blink(3);
    s.lc().doubleIndicators();
    s.lc().frontLightsToggle();
    s.after_blink(4);
    EXPECT_EQ(s.lc().indicatorState, IndState::None);
    // The flag flips even though there is no headlights object to switch.
    EXPECT_TRUE(s.lc().isLightOn);
}

TEST(LightController, TheHornSoundsOneClipLengthOfGameTimeAndIgnoresPressesMeanwhile) {
    TruckSandbox s;
    s.begin();
    s.world.time().set_time_scale(0.5);  // the clip's 1.2 s last 2.4 s of frames
    s.lc().playHornSound();
    auto horn = s.sounds(kHornSound);
    ASSERT_EQ(horn.size(), 1u);
    EXPECT_TRUE(horn[0]->is_playing());
    EXPECT_TRUE(horn[0]->loop);
    EXPECT_EQ(horn[0]->volume, 1);
    EXPECT_EQ(horn[0]->clip->name, "horn");

    // One second of frames is half a second of game time, so the horn is still sounding when it is
    // pressed again.
    s.frames(60);
    s.lc().playHornSound();
    EXPECT_EQ(s.sounds(kHornSound).size(), 1u);
    // The same source means the press neither replaced the horn nor, as the end time below shows,
    // prolonged it.
    EXPECT_EQ(s.lc().hornSource.get(), horn[0]);
    s.frames(80);  // 2.35 s since the press
    EXPECT_EQ(s.sounds(kHornSound).size(), 1u);
    // 140 frames at half speed were 1.17 game seconds, short of the clip's 1.2; these four bring
    // the total to 144 frames, or 1.2.
    s.frames(4);
    EXPECT_TRUE(s.sounds(kHornSound).empty());
    EXPECT_FALSE(s.lc().hornSource);

    // Once the first horn has gone, a press must work again.
    s.lc().playHornSound();
    EXPECT_EQ(s.sounds(kHornSound).size(), 1u);
}

TEST(LightController, RadioPlaysMessagesInTurnAndWrapsAfterTheFifth) {
    TruckSandbox s;
    s.begin();
    const char* expected[] = {"radio_chatter_1", "radio_chatter_2", "radio_chatter_3", "blast", "animal_call",
                              "radio_chatter_1"};
    for (int press = 0; press < 6; ++press) {
        s.lc().playRadioChatter();
        auto radio = s.sounds(kRadioChatterSound);
        ASSERT_EQ(radio.size(), 1u) << "press " << press;
        EXPECT_EQ(radio[0]->clip->name, expected[press]) << "press " << press;
        const int next = s.lc().radioChatterCounter;
        // The turn moves on when a message starts, not when it ends. Press 4 plays the fifth clip
        // and gives 5 % 5 = 0, so press 5 plays the first clip again.
        EXPECT_EQ(next, (press + 1) % 5);

        s.frames(10);
        s.lc().playRadioChatter();  // still talking: ignored, and the turn does not move
        EXPECT_EQ(s.sounds(kRadioChatterSound).size(), 1u);
        EXPECT_EQ(s.lc().radioChatterCounter, next);
        // Waits until the reference empties, which marks the end of the message, for 5 s at most.
        for (int f = 0; f < 60 * 5 && s.lc().radioChatter; ++f) s.frames(1);
        // Fatal, because a message still playing would make the next press be ignored and every
        // later expectation fail for the wrong reason.
        ASSERT_FALSE(s.lc().radioChatter) << "message " << press << " never ended";
    }
}

// Unlike the horn, these calls have no guard against a sound already present: three calls leave
// three objects, and the controller's reference holds the newest. Because they loop, they are
// still there at 4 s.
TEST(LightController, EveryBrakeAndReverseCallAddsASilentLoopingObject) {
    TruckSandbox s;
    s.begin();
    for (int n = 0; n < 3; ++n) s.lc().playBrakeSound();
    for (int n = 0; n < 2; ++n) s.lc().playReverseSound();
    s.run_to(4);
    auto brakes = s.sounds(kBrakeSound);
    auto reverses = s.sounds(kReverseSound);
    ASSERT_EQ(brakes.size(), 3u);
    ASSERT_EQ(reverses.size(), 2u);
    // back() is the newest object because children are listed in the order they were added.
    EXPECT_EQ(s.lc().brakeSource.get(), brakes.back());
    EXPECT_EQ(s.lc().reverseSource.get(), reverses.back());
    for (const auto& list : {brakes, reverses}) {
        for (AudioSource* a : list) {
            EXPECT_EQ(a->volume, 0);
            EXPECT_TRUE(a->loop);
            EXPECT_TRUE(a->is_playing());
        }
    }
}

// Every sound operation but the reverse beep reads "Sound" as an int and plays only on 0; a value
// the settings wrote as a float reads as 0 that way.
TEST(LightController, TheSoundGateReadsTheStoredSettingAsAnInteger) {
    struct Case {
        const char* name;
        void (*store)(engine::Store&);
        bool plays;
    };
    const Case cases[] = {
        {"no setting", [](engine::Store&) {}, true},
        {"int 0", [](engine::Store& st) { st.set_int("Sound", 0); }, true},
        {"int 1", [](engine::Store& st) { st.set_int("Sound", 1); }, false},
        {"float 0.4", [](engine::Store& st) { st.set_float("Sound", 0.4f); }, true},
    };
    for (const Case& c : cases) {
        TruckSandbox s;
        // Written before the controller starts, so the result is the same whether the setting is
        // read at start or at each call.
        c.store(s.world.store());
        s.begin();
        LightController& lc = s.lc();
        lc.playHornSound();
        lc.leftIndOn();
        lc.playWiperSound();
        lc.playRadioChatter();
        lc.playBrakeSound();
        lc.lightsOnSound();
        lc.playParkSound();
        lc.playReverseSound();
        // Eight calls make eight objects when sound is on. When it is off, the seven gated ones
        // make none and the reverse beep alone remains.
        EXPECT_EQ(s.sound_objects(), c.plays ? 8u : 1u) << c.name;
        EXPECT_EQ(s.sounds(kReverseSound).size(), 1u) << c.name;
        // A muted radio press must not use up a message.
        EXPECT_EQ(lc.radioChatterCounter, c.plays ? 1 : 0) << c.name;
    }
}

TEST(LightController, SoundObjectsAreChildrenOfTheTruckAndGoWithIt) {
    TruckSandbox s;
    s.begin();
    s.lc().playHornSound();
    s.lc().leftIndOn();
    // Copies of the references, because the controller that holds the originals is destroyed with
    // the truck. They must turn empty by themselves when their sources go.
    engine::Ref<AudioSource> horn = s.lc().hornSource;
    engine::Ref<AudioSource> tick = s.lc().indicatorSource;
    ASSERT_TRUE(horn && tick);
    GameObject& sound = horn->game_object();
    EXPECT_EQ(sound.parent(), &s.truck());
    EXPECT_NEAR(engine::Vec3::distance(sound.transform().position(), {10, 0, 5}), 0, 1e-9);
    EXPECT_NEAR(engine::Quat::angle(sound.transform().rotation(), s.truck().transform().rotation()), 0, 1e-6);
    EXPECT_EQ(horn->spatialBlend, 1);
    EXPECT_EQ(horn->minDistance, 5);

    // The move is in world space: the truck is turned 90 degrees, yet z goes from 5 to 25 and x
    // stays 10. The sound has to follow as a child, without any call to the controller.
    s.truck().transform().translate({0, 0, 20}, true);
    EXPECT_NEAR(engine::Vec3::distance(sound.transform().position(), {10, 0, 25}), 0, 1e-9);

    s.world.destroy(s.truck());
    // Destruction is checked after a frame, when it has taken effect.
    s.frames(1);
    EXPECT_FALSE(horn);
    EXPECT_FALSE(tick);
}

TEST(LightController, WipersToggleHeadlightsFlipAndParkingRestarts) {
    TruckSandbox s;
    s.begin();
    LightController& lc = s.lc();

    lc.playWiperSound();
    // Fatal, since the next line indexes the list.
    ASSERT_EQ(s.sounds(kWindShieldSound).size(), 1u);
    EXPECT_EQ(s.sounds(kWindShieldSound)[0]->clip->name, "wiper");
    s.run_to(3);
    EXPECT_EQ(s.sounds(kWindShieldSound).size(), 1u) << "wipers run until switched off";
    lc.playWiperSound();
    s.frames(1);
    EXPECT_TRUE(s.sounds(kWindShieldSound).empty());

    lc.frontLightsToggle();
    EXPECT_TRUE(lc.isLightOn);
    EXPECT_TRUE(s.at("Truck/Headlights").active_self());
    EXPECT_EQ(s.sounds(kLightsOnSound).size(), 1u);
    s.frames(30);
    EXPECT_TRUE(s.sounds(kLightsOnSound).empty()) << "the switch click lasts its clip";
    // Switching off clicks too, so a new click object appears although the first one has gone.
    lc.frontLightsToggle();
    EXPECT_FALSE(lc.isLightOn);
    EXPECT_FALSE(s.at("Truck/Headlights").active_self());
    EXPECT_EQ(s.sounds(kLightsOnSound).size(), 1u);

    lc.playParkSound();
    // The object is remembered rather than its source, because the second call removes the source
    // while the object lives on until its timer ends.
    GameObject* first = &lc.parkSource->game_object();
    s.frames(30);
    lc.playParkSound();
    s.frames(1);
    auto parks = s.sounds(kParkSound);
    // The first entry is null here: that object has lost its source and is counted by name alone.
    ASSERT_EQ(parks.size(), 2u) << "the old object stays until its own timer";
    EXPECT_EQ(first->get_component<AudioSource>(), nullptr) << "only its source went";
    EXPECT_EQ(lc.parkSource.get(), parks[1]);
    EXPECT_TRUE(parks[1]->is_playing());
}

}  // namespace
}  // namespace convoy_test
