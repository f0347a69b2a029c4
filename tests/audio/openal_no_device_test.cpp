// Without a usable sound device (here: OpenAL Soft told to use a driver that does not exist) the
// factory says so, one line is logged and the world plays on with the null backend.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/null/null_audio_backend.h"
#include "engine/audio/openal_output.h"
#include "engine/core/world.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::Status;
using engine::World;

class NoDevice : public testing::Test {
protected:
    // The fixture is built before the test body, so the variable is in place before the test's
    // first OpenAL call. The last argument replaces a value already set in the environment.
    NoDevice() { ::setenv("ALSOFT_DRIVERS", "no_such_driver", 1); }
};

TEST_F(NoDevice, FactoryReportsNoSoundAndTheWorldPlaysOnSilently) {
    World world;
    ASSERT_TRUE(engine::install_audio(world).is_ok());
    auto* audio = world.system<AudioSystem>();
    auto* source = world.create_object("Horn").add_component<AudioSource>();
    source->set_clip(audio->library().find("horn"));
    // The horn is already playing when the device fails, so the checks below cover a clip in
    // progress.
    source->play();

    std::unique_ptr<engine::AudioBackend> backend;
    const Status s = engine::make_openal_backend(world, backend);
    EXPECT_FALSE(s.is_ok());
    EXPECT_EQ(s.message(), "no audio device");
    EXPECT_EQ(backend, nullptr);

    EXPECT_FALSE(engine::start_openal_sound(world));
    // Exactly one line, although the device was tried twice: the direct factory call above only
    // returns its error, and start_openal_sound logs it.
    EXPECT_EQ(world.log().count("sound: no audio device; playing on silently"), 1u);
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&audio->backend()), nullptr);

    for (int i = 0; i < 30; ++i) world.frame(1.0 / 60);
    EXPECT_TRUE(source->is_playing());
    // 30 frames of 1/60 s: the play position follows world time without a device.
    EXPECT_NEAR(source->time(), 0.5, 1e-9);
    // These bring the total to 1.5 s, past the end of the horn.
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
    EXPECT_FALSE(source->is_playing()) << "the 1.2 s horn ended on the engine side";
}

// No install_audio here on purpose; the error has to name the missing call.
TEST_F(NoDevice, FactoryNeedsTheAudioSystem) {
    World world;
    std::unique_ptr<engine::AudioBackend> backend;
    const Status s = engine::make_openal_backend(world, backend);
    EXPECT_FALSE(s.is_ok());
    EXPECT_NE(s.message().find("install_audio"), std::string::npos) << s.message();
    EXPECT_FALSE(engine::start_openal_sound(world));
}

}  // namespace
