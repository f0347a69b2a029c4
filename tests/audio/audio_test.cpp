// Audio tests: playback timing on unscaled frames, the enable/hide lifecycle of sources, volumes,
// clip names in scenes and the clip library's checks. Worlds use a small clip table of their own,
// except where the shipped clips.json itself is under test.
#include "engine/audio/audio.h"
#include "engine/audio/null/null_audio_backend.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::ClipLibrary;
using engine::GameObject;
using engine::Status;
using engine::World;

using Journal = std::vector<std::string>;

// Only a label given to the parser, not a file that gets opened. Error messages about unknown
// clips quote it, which the bad clip test checks.
constexpr const char* kClipsFile = "test_clips.json";
// The lengths are whole numbers of frames at 60 per second: 72 for the horn, 30 for the tick and
// 120 for the music. The tests count on this to name the exact frame at which a clip ends. Two
// clips have no recipe, so a recipe is optional to the parser.
constexpr const char* kClips = R"({"clips": [
    {"name": "horn", "length": 1.2, "recipe": {"wave": "square", "freq": 440}},
    {"name": "tick", "length": 0.5},
    {"name": "music", "length": 2.0}
]})";

// Writes what the backend is told, as "hook:object".
class RecordingBackend final : public engine::AudioBackend {
public:
    // Keeps a reference, so the journal must outlive the backend and whatever holds it.
    explicit RecordingBackend(Journal& journal) : m_journal(journal) {}
    void play(const AudioSource& s) override { note("play", s); }
    void stop(const AudioSource& s) override { note("stop", s); }
    void clip_ended(const AudioSource& s) override { note("ended", s); }
    void pause(const AudioSource& s) override { note("pause", s); }
    void unpause(const AudioSource& s) override { note("unpause", s); }
    void play_one_shot(const AudioSource& s, const AudioClip& c, double) override { note("one_shot " + c.name, s); }
    void source_changed(const AudioSource& s) override { note("changed", s); }
    void source_removed(const AudioSource& s) override { note("removed", s); }
    // The listener belongs to no source, so its entry carries no object name.
    void listener_volume_changed(double) override { m_journal.push_back("listener"); }
    // Left silent, since an entry for every frame would bury the state changes that the tests
    // compare as whole lists.
    void frame_end(World&, double) override {}

private:
    void note(const std::string& what, const AudioSource& s) { m_journal.push_back(what + ":" + s.game_object().name()); }
    Journal& m_journal;
};

class AudioTest : public ::testing::Test {
protected:
    // Uses EXPECT because the fatal ASSERT macros cannot be used in a constructor. The audio types
    // are registered here so that the scenes loaded by the tests can name AudioSource.
    AudioTest() {
        ClipLibrary library;
        const Status s = ClipLibrary::parse(kClips, kClipsFile, library);
        EXPECT_TRUE(s.is_ok()) << s.message();
        engine::register_audio_types(world.types());
        // The world owns the system, and the fixture keeps a plain pointer that is good for as
        // long as the world lives.
        audio = &world.add_system(
            std::make_unique<AudioSystem>(std::move(library), std::make_unique<RecordingBackend>(journal)));
    }

    const AudioClip* clip(const char* name) const { return audio->library().find(name); }

    // The component is added to an active object before it has a clip, so playOnAwake finds
    // nothing to start. The source stays silent until a test calls play, unlike one loaded from a
    // scene with its clip already set.
    AudioSource& source(const std::string& name, const char* clip_name, GameObject* parent = nullptr) {
        auto* s = world.create_object(name, parent).add_component<AudioSource>();
        s->set_clip(clip(clip_name));
        return *s;
    }

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }

    // Switches to the scene only if it loaded. On failure the new scene is dropped, the current
    // one stays, and the caller gets the loader's status.
    Status load(const std::string& text) {
        auto scene = std::make_unique<engine::Scene>(world, "t", 0);
        Status s = engine::SceneLoader(world).load_text(text, "fixture.json", *scene);
        if (s) world.switch_to(std::move(scene));
        return s;
    }

    // Declared before the world so that it is destroyed after it: members go in reverse order, and
    // the backend inside the world writes to this journal.
    Journal journal;
    World world;
    AudioSystem* audio = nullptr;
};

// The frame counts are length / pitch * fps: 1.2 * 60 = 72, 1.2 * 30 = 36, and at pitch 2 the clip
// needs 0.6 s, again 36 frames at 60.
TEST_F(AudioTest, ClipWithoutLoopStopsOnceItsLengthHasPlayedInRealTime) {
    // The horn lasts 1.2 s of unscaled time at any frame rate or time scale; pitch 2 plays it in half that.
    const struct {
        double fps;
        double time_scale;
        float pitch;
        int frames;
    } cases[] = {
        {60, 1, 1, 72},
        {30, 1, 1, 36},
        {60, 0.0001, 1, 72},
        {30, 0.0001, 1, 36},
        {60, 1, 2, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, time scale " << c.time_scale << ", pitch " << c.pitch);
        world.time().set_time_scale(c.time_scale);
        AudioSource& s = source("Horn", "horn");
        s.pitch = c.pitch;
        s.play();
        // Stops one frame short, so the pair of checks pins the end to a single frame and not
        // merely to some time before it.
        frames(c.frames - 1, 1 / c.fps);
        EXPECT_TRUE(s.is_playing());
        // The time is the position within the clip, not the time elapsed. At pitch 2, 35 frames of
        // 1/60 s put it at about 1.167 s.
        EXPECT_NEAR(s.time(), (c.frames - 1) / c.fps * c.pitch, 1e-9);
        journal.clear();
        frames(1, 1 / c.fps);
        EXPECT_FALSE(s.is_playing());
        EXPECT_EQ(s.time(), 0);
        // A clip that runs out is reported as ended and must not also be reported as stopped.
        EXPECT_EQ(journal, Journal{"ended:Horn"});
        world.destroy(s.game_object());
        frames(1);
    }
}

// In 150 frames, or 2.5 s, the clip advances by 2.5 * pitch seconds. Pitch 1 gives 5 lengths of
// 0.5 s, pitch 2 gives 10, and pitch 0.5 gives 1.25 s, which is 2 wraps with 0.25 s left over.
TEST_F(AudioTest, LoopingClipKeepsPlayingAndItsTimeWraps) {
    const struct {
        float pitch;
        int wraps;  // in 2.5 s of a 0.5 s clip
    } cases[] = {{1, 5}, {2, 10}, {0.5f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
        AudioSource& s = source("Tick", "tick");
        s.loop = true;
        s.pitch = c.pitch;
        s.play();
        int wraps = 0;
        double last = 0;
        for (int i = 1; i <= 150; ++i) {
            world.frame(1.0 / 60);
            ASSERT_TRUE(s.is_playing()) << "frame " << i;
            ASSERT_LT(s.time(), 0.5);
            // A position lower than the last one means a wrap. This cannot miss any, because even
            // at pitch 2 a frame advances only 1/30 s of a 0.5 s clip.
            if (s.time() < last) ++wraps;
            last = s.time();
        }
        EXPECT_EQ(wraps, c.wraps);
        // For pitch 1 and 2 the remainder is 0, so the last frame has to land on the wrapped side.
        // Rounding that left the time just under 0.5 would fail here and be one wrap short above.
        EXPECT_NEAR(s.time(), std::fmod(2.5 * c.pitch, 0.5), 1e-9);
        world.destroy(s.game_object());
        frames(1);
    }
}

// The sources are asked before any frame has run, so playback has to begin as the scene is
// switched in. Disabling rewinds to 0, and enabling starts the clip from its beginning instead of
// resuming at 0.5 s.
TEST_F(AudioTest, PlayOnAwakeStartsTheClipOnEveryEnable) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Radio", "components": [{"type": "AudioSource", "clip": "horn"}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "horn", "playOnAwake": false}]},
        {"name": "Empty", "components": [{"type": "AudioSource"}]}
    ]})").is_ok());
    auto* radio = world.find("Radio")->get_component<AudioSource>();
    auto* quiet = world.find("Quiet")->get_component<AudioSource>();
    EXPECT_TRUE(radio->is_playing());
    EXPECT_FALSE(quiet->is_playing());
    EXPECT_FALSE(world.find("Empty")->get_component<AudioSource>()->is_playing());

    frames(30);
    EXPECT_NEAR(radio->time(), 0.5, 1e-9);
    radio->set_enabled(false);
    EXPECT_FALSE(radio->is_playing());
    EXPECT_EQ(radio->time(), 0);
    radio->set_enabled(true);
    EXPECT_TRUE(radio->is_playing());
    EXPECT_EQ(radio->time(), 0);

    // Also after the clip has ended on its own.
    frames(80);
    ASSERT_FALSE(radio->is_playing());
    radio->set_enabled(false);
    radio->set_enabled(true);
    EXPECT_TRUE(radio->is_playing());

    // With playOnAwake off, the same toggling must not start anything.
    quiet->set_enabled(false);
    quiet->set_enabled(true);
    EXPECT_FALSE(quiet->is_playing());
}

// The source is hidden through its parent, so its own object is never switched off. It must leave
// the system's list all the same, and its position must stay at 0 over the frames that follow.
TEST_F(AudioTest, HiddenOrDisabledSourceStopsAndLeavesTheSystem) {
    GameObject& truck = world.create_object("Truck");
    AudioSource& engine_sound = source("Engine", "music", &truck);
    // Turned off so that showing the truck again brings the source back to the list without
    // starting it, which keeps the two effects apart.
    engine_sound.playOnAwake = false;
    engine_sound.loop = true;
    engine_sound.play();
    frames(10);

    truck.set_active(false);
    EXPECT_FALSE(engine_sound.is_playing());
    EXPECT_EQ(engine_sound.time(), 0);
    EXPECT_TRUE(audio->sources().empty());
    frames(10);
    EXPECT_EQ(engine_sound.time(), 0);

    // A hidden source cannot be started, and says so.
    engine_sound.play();
    engine_sound.play_one_shot(clip("tick"));
    EXPECT_FALSE(engine_sound.is_playing());
    EXPECT_EQ(engine_sound.one_shots_playing(), 0u);
    // The warning gives the full path, since the name Engine alone may fit several objects.
    EXPECT_TRUE(world.log().contains("Truck/Engine"));

    truck.set_active(true);
    EXPECT_FALSE(engine_sound.is_playing());  // playOnAwake is off
    EXPECT_EQ(audio->sources().size(), 1u);
    engine_sound.play();
    EXPECT_TRUE(engine_sound.is_playing());
}

TEST_F(AudioTest, DestroyedSourcesLeaveTheSystem) {
    AudioSource& a = source("A", "music");
    AudioSource& b = source("B", "music");
    a.play();
    b.play();
    world.destroy(a.game_object());
    frames(1);
    // Compares the whole list, so that a stale entry for A and a lost entry for B would both fail.
    EXPECT_EQ(audio->sources(), std::vector<AudioSource*>{&b});

    // A scene change ends every source of the old scene; the frames after must not reach them.
    ASSERT_TRUE(load(R"({"objects": []})").is_ok());
    // Checked before any frame runs, so the sources have to leave during the switch itself.
    EXPECT_TRUE(audio->sources().empty());
    frames(2);
}

// Values outside 0 to 1 are clamped, so -0.5 is stored as 0 and 1.7 as 1. The source's own volume
// of 0.5 multiplies the result: a listener at 0.25 gives 0.125.
TEST_F(AudioTest, ListenerVolumeIsClampedAndScalesEverySource) {
    AudioSource& s = source("S", "horn");
    s.volume = 0.5f;
    const struct {
        double set;
        double listener;
    } cases[] = {{-0.5, 0}, {0.25, 0.25}, {1, 1}, {1.7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        audio->set_listener_volume(c.set);
        EXPECT_EQ(audio->listener_volume(), c.listener);
        EXPECT_DOUBLE_EQ(engine::effective_volume(s), 0.5 * c.listener);
    }
    // The last case left the listener at 1, so the 0 that follows can come only from the mute.
    s.mute = true;
    EXPECT_EQ(engine::effective_volume(s), 0);
}

// Some values are out of range on purpose. Volume 1.5 is lowered to 1, spatialBlend -1 is raised
// to 0, and a maxDistance of 5 is raised to the minDistance of 10 so that the range is never
// inverted.
TEST_F(AudioTest, ScenesSetSourceFieldsByName) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource",
        "clip": "tick", "volume": 1.5, "pitch": 1.25, "loop": true, "spatialBlend": -1,
        "minDistance": 10, "maxDistance": 5, "mute": true, "playOnAwake": false}]}]})")
                    .is_ok());
    const auto& s = *world.find("S")->get_component<AudioSource>();
    EXPECT_EQ(s.clip.get(), clip("tick"));
    EXPECT_EQ(s.volume, 1.0f);
    EXPECT_EQ(s.pitch, 1.25f);
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.spatialBlend, 0.0f);
    EXPECT_EQ(s.minDistance, 10.0f);
    EXPECT_EQ(s.maxDistance, 10.0f);
    EXPECT_TRUE(s.mute);
    EXPECT_FALSE(s.is_playing());

    const engine::Field* f = s.type_info().field("clip");
    // A clip reference is written as its quoted name or as null, the same forms a scene accepts
    // for the field.
    EXPECT_EQ(f->type->to_text(&s.clip), "\"tick\"");
    const engine::AudioClipRef none;
    EXPECT_EQ(f->type->to_text(&none), "null");
    EXPECT_TRUE(s.type_info().field("isPlaying")->read_only);
}

// The clip text is pasted into the scene as raw JSON, so the first case carries its own quotes and
// the second is a number. The message has to lead to the exact field, and for an unknown name also
// to the clip table that was searched.
TEST_F(AudioTest, BadClipInASceneIsALoadErrorNamingIt) {
    const struct {
        const char* clip;
        std::vector<std::string> message;
    } cases[] = {
        {R"("hron")", {"fixture.json", "/objects/0/components/0/clip", "\"hron\"", kClipsFile}},
        {"5", {"/objects/0/components/0/clip", "clip name or null"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        const Status s = load(std::string(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": )") +
                              c.clip + "}]}]}");
        ASSERT_FALSE(s.is_ok());
        for (const std::string& part : c.message) EXPECT_NE(s.message().find(part), std::string::npos) << s.message();
    }
    // An explicit null is a valid way to say that a source has no clip.
    EXPECT_TRUE(load(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": null}]}]})").is_ok());

    // A world with the audio types but without the system knows the component, yet has no library
    // in which to look up a name.
    World bare;
    engine::register_audio_types(bare.types());
    auto scene = std::make_unique<engine::Scene>(bare, "t", 0);
    const Status s = engine::SceneLoader(bare).load_text(
        R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "horn"}]}]})", "bare.json", *scene);
    ASSERT_FALSE(s.is_ok());
    EXPECT_NE(s.message().find("no AudioSystem"), std::string::npos) << s.message();
}

// Counted from the first frame, the horn ends at 72, the first tick at 30 and the second, begun at
// 15, at 45. The steps look at frames 29, 30, 45, 71 and 72, on both sides of the first and last
// endings.
TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioSource& s = source("S", "music");
    s.play_one_shot(clip("horn"));  // ends at 1.2 s
    s.play_one_shot(clip("tick"));  // ends at 0.5 s
    frames(15);
    s.play_one_shot(clip("tick"), 0.5);  // ends at 0.75 s
    EXPECT_EQ(s.one_shots_playing(), 3u);
    EXPECT_FALSE(s.is_playing());  // the source's own clip was never started

    const struct {
        int frames;
        std::size_t sounding;
    } steps[] = {{14, 3}, {1, 2}, {15, 1}, {26, 1}, {1, 0}};
    for (const auto& step : steps) {
        frames(step.frames);
        EXPECT_EQ(s.one_shots_playing(), step.sounding) << "frame " << world.frame_count();
    }

    // The same clip can sound twice at once on one source, and a single stop ends both.
    s.play_one_shot(clip("horn"));
    s.play_one_shot(clip("horn"));
    s.stop();
    EXPECT_EQ(s.one_shots_playing(), 0u);
}

// The steps go through the operations by name, as a script or a button would call them, so this
// also checks that the names are registered.
TEST_F(AudioTest, PauseHoldsThePositionAndStopRewinds) {
    AudioSource& s = source("S", "music");
    s.play_one_shot(clip("horn"));
    const engine::TypeInfo& type = s.type_info();
    auto call = [&](const char* op) {
        ASSERT_NE(type.operation(op), nullptr) << op;
        type.operation(op)->call(s, {});
    };
    call("Play");
    frames(30);
    call("Pause");
    EXPECT_FALSE(s.is_playing());
    // These 60 frames must count for nothing. Had the one-shot kept running, it would be 1.5 s in
    // and over.
    frames(60);
    EXPECT_NEAR(s.time(), 0.5, 1e-9);
    EXPECT_EQ(s.one_shots_playing(), 1u);  // the 1.2 s one-shot is held too
    call("UnPause");
    EXPECT_TRUE(s.is_playing());
    frames(30);
    // 30 frames before the pause and 30 after it make 1.0 s.
    EXPECT_NEAR(s.time(), 1.0, 1e-9);
    call("Stop");
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(s.time(), 0);
    call("UnPause");  // nothing to resume after a stop
    EXPECT_FALSE(s.is_playing());
}

// The object is inactive when the component is added, so the clip can be assigned straight to the
// field before the first enable. Activating it then starts playback through playOnAwake, and the
// journal begins with play and not with a change of clip.
TEST_F(AudioTest, BackendHearsEveryChangeOfState) {
    GameObject& o = world.create_object("S");
    o.set_active(false);
    auto* s = o.add_component<AudioSource>();
    s->clip = clip("tick");
    o.set_active(true);
    s->pause();
    s->unpause();
    frames(31);  // the 0.5 s clip ends
    s->play();
    s->pause();
    s->unpause();
    // Changing the clip of a playing source stops it first and does not start the new clip, hence
    // stop and changed with no play after them.
    s->set_clip(clip("horn"));
    s->play_one_shot(clip("tick"));
    audio->set_listener_volume(0.5);
    o.set_active(false);
    // Hiding the object reports stop before removed, although by then only the one-shot is still
    // sounding.
    EXPECT_EQ(journal, (Journal{"play:S", "pause:S", "unpause:S", "ended:S", "play:S", "pause:S", "unpause:S", "stop:S",
                                "changed:S", "one_shot tick:S", "listener", "stop:S", "removed:S"}));
}

// The replacement hears the listener volume first and then the sources. A paused clip is announced
// as play followed by pause. The paused one-shot is not started again, so its source reports only
// the pause, and the idle source is not mentioned.
TEST_F(AudioTest, NewBackendTakesOverTheListenerVolumeAndWhatSounds) {
    AudioSource& playing = source("Playing", "music");
    AudioSource& paused = source("Paused", "music");
    AudioSource& idle = source("Idle", "horn");
    AudioSource& paused_one_shot = source("OneShot", "horn");
    playing.play();
    paused.play();
    paused.pause();
    paused_one_shot.play_one_shot(clip("tick"));
    paused_one_shot.pause();
    frames(30);
    audio->set_listener_volume(0.25);

    Journal next;
    audio->set_backend(std::make_unique<RecordingBackend>(next));
    EXPECT_EQ(next, (Journal{"listener", "play:Playing", "play:Paused", "pause:Paused", "pause:OneShot"}));
    EXPECT_NEAR(playing.time(), 0.5, 1e-9) << "the engine side keeps its place for the new backend to start from";
    EXPECT_FALSE(idle.is_playing());

    // Passing null installs the silent backend. It also lets go of the recorder that writes to the
    // local journal, which would otherwise be gone before the world is torn down.
    audio->set_backend(nullptr);
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&audio->backend()), nullptr);
    frames(1);
    EXPECT_TRUE(playing.is_playing());
}

// Unlike the original, which received its clip after being enabled and was never played, the copy
// has its clip when it is enabled and so starts by itself.
TEST_F(AudioTest, CopiesCarryTheClipAndSettings) {
    AudioSource& original = source("Siren", "horn");
    original.volume = 0.3f;
    original.loop = true;
    GameObject& copy = world.instantiate(original.game_object());
    const auto* s = copy.get_component<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip.get(), clip("horn"));
    EXPECT_EQ(s->volume, 0.3f);
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->is_playing());  // playOnAwake
}

// Effects must last between 0.05 and 10 s and the two music tracks between 60 and 90 s. A wrong
// unit or a swapped entry in the shipped table would fall outside these bounds.
TEST(ClipLibrary, ShippedClipsHoldEveryClipTheGameNames) {
    World world;
    const Status s = engine::install_audio(world);
    ASSERT_TRUE(s.is_ok()) << s.message();
    const ClipLibrary& library = world.system<AudioSystem>()->library();
    for (const char* name : {"horn", "indicator_tick", "wiper", "radio_chatter_1", "radio_chatter_2", "radio_chatter_3",
                             "brake", "reverse_beep", "lights_switch", "parking", "button_click", "checkpoint",
                             "mine_arming", "blast", "missile_warning", "missile_launch", "animal_call", "animal_death", "camp_ambience",
                             "aircraft_engine", "engine_idle", "level_complete", "game_over"}) {
        const AudioClip* clip = library.find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length, 0.05) << name;
        EXPECT_LT(clip->length, 10) << name;
        EXPECT_FALSE(clip->recipe.empty()) << name;
    }
    for (const char* name : {"music_menu", "music_level"}) {
        const AudioClip* clip = library.find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GE(clip->length, 60) << name;
        EXPECT_LE(clip->length, 90) << name;
    }
    EXPECT_NE(world.types().find("AudioSource"), nullptr);
    EXPECT_NE(world.types().find("AudioListener"), nullptr);

    // Installing a second time is refused.
    const Status again = engine::install_audio(world);
    EXPECT_FALSE(again.is_ok());
}

// The message names the full path that was tried, built from the assets directory, and no
// half-made system is left in the world.
TEST(ClipLibrary, InstallFailsWithTheLibraryError) {
    World world;
    world.set_assets_dir("/nonexistent/assets");
    const Status s = engine::install_audio(world);
    ASSERT_FALSE(s.is_ok());
    EXPECT_NE(s.message().find("/nonexistent/assets/audio/clips.json"), std::string::npos) << s.message();
    EXPECT_EQ(world.system<AudioSystem>(), nullptr);
}

// The overflow case points at column 36, where the number 1e400 begins. It is beyond the largest
// double, about 1.8e308, so it is refused as JSON before the clip checks see it. The misspelt
// "lenght" is reported as an unknown key and not as a missing length, which leads straight to the
// typo. A duplicate is reported at the second of the two clips.
TEST(ClipLibrary, BadInputIsRejectedWithFilePathAndFault) {
    const struct {
        const char* text;
        const char* where;
        const char* what;
    } cases[] = {
        {R"({"clips": [{"name": "a", "length": 1}, )", "", "invalid JSON"},
        {R"({"clips": [{"name": "a", "length": 1e400}]})", "line 1, column 36", "invalid JSON: number overflow"},
        {R"({"sounds": []})", "/clips", "array of clips"},
        {R"({"clips": [7]})", "/clips/0", "clip object"},
        {R"({"clips": [{"length": 1}]})", "/clips/0", "needs a \"name\""},
        {R"({"clips": [{"name": "", "length": 1}]})", "/clips/0/name", "non-empty string"},
        {R"({"clips": [{"name": "a"}]})", "/clips/0", "\"a\" needs a \"length\""},
        {R"({"clips": [{"name": "a", "length": "long"}]})", "/clips/0/length", "expected seconds"},
        {R"({"clips": [{"name": "a", "length": 0}]})", "/clips/0/length", "must be positive"},
        {R"({"clips": [{"name": "a", "length": -2.5}]})", "/clips/0/length", "must be positive"},
        {R"({"clips": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]})", "/clips/1/name", "duplicate clip \"a\""},
        {R"({"clips": [{"name": "a", "length": 1, "recipe": "beep"}]})", "/clips/0/recipe", "recipe object"},
        {R"({"clips": [{"name": "a", "lenght": 1}]})", "/clips/0/lenght", "unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ClipLibrary library;
        ASSERT_TRUE(ClipLibrary::parse(R"({"clips": [{"name": "kept", "length": 1}]})", "old.json", library).is_ok());
        const Status s = ClipLibrary::parse(c.text, "clips.json", library);
        ASSERT_FALSE(s.is_ok());
        // Searching backwards from position 0 can match only at the very start, so this requires
        // the message to begin with the file name and the place of the fault.
        EXPECT_EQ(s.message().rfind(std::string("clips.json: ") + c.where, 0), 0u) << s.message();
        EXPECT_NE(s.message().find(c.what), std::string::npos) << s.message();
        // A failed load leaves the library as it was.
        EXPECT_NE(library.find("kept"), nullptr);
    }
}

}  // namespace
