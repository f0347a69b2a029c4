// The OpenAL backend heard through OpenAL Soft's wave driver, which writes the mix to a file in
// real time: a played horn is in the recording, the listener volume at 0 (the "Sound" setting
// off) silences it, and a positional source sounds on the side of the listener it is on.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/openal_output.h"
#include "engine/core/world.h"

namespace {

namespace fs = std::filesystem;

using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::Status;
using engine::Vec3;
using engine::World;

constexpr double kFrame = 1.0 / 60;

// One recording file per process, as OpenAL Soft reads its configuration once, at its first
// call; the folder goes when the process ends.
class RecordingDir {
public:
    RecordingDir() : m_dir(fs::temp_directory_path() / ("convoy_openal_test-" + std::to_string(::getpid()))) {
        fs::create_directories(m_dir);
        std::ofstream(m_dir / "alsoft.conf") << "[general]\nchannels = stereo\nsample-type = int16\n"
                                             << "[wave]\nfile = " << wav().string() << "\n";
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        ::setenv("ALSOFT_CONF", (m_dir / "alsoft.conf").c_str(), 1);
    }
    ~RecordingDir() {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    fs::path wav() const { return m_dir / "out.wav"; }

private:
    fs::path m_dir;
};

fs::path recording_file() {
    static const RecordingDir dir;
    return dir.wav();
}

struct Stereo {
    std::vector<float> left, right;
};

std::uint32_t le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// The wave driver writes 16-bit PCM as asked, or float; either comes back as -1..1 per channel.
Status read_wav(const fs::path& file, Stereo& out) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return Status::error("not a RIFF file");
    int channels = 0, bits = 0, format = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = le(&bytes[at + 4], 4);
        const unsigned char* body = &bytes[at + 8];
        if (at + 8 + size > bytes.size()) return Status::error("truncated chunk");
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            format = static_cast<int>(le(body, 2));
            channels = static_cast<int>(le(body + 2, 2));
            bits = static_cast<int>(le(body + 14, 2));
            if (format == 0xFFFE) format = static_cast<int>(le(body + 24, 2));
        }
        if (std::memcmp(&bytes[at], "data", 4) == 0) {
            if (channels != 2) return Status::error("expected stereo, got " + std::to_string(channels) + " channels");
            const std::size_t frame = static_cast<std::size_t>(channels * bits / 8);
            for (std::size_t f = 0; f + frame <= size; f += frame) {
                for (int c = 0; c < 2; ++c) {
                    const unsigned char* s = body + f + static_cast<std::size_t>(c * bits / 8);
                    float v = 0;
                    if (format == 1 && bits == 16) v = static_cast<std::int16_t>(le(s, 2)) / 32768.0f;
                    else if (format == 3 && bits == 32) std::memcpy(&v, s, 4);
                    else return Status::error("unexpected sample format");
                    (c == 0 ? out.left : out.right).push_back(v);
                }
            }
            return Status::ok();
        }
        at += 8 + size + (size & 1);
    }
    return Status::error("no data chunk");
}

double rms(const std::vector<float>& v) {
    double sum = 0;
    for (float s : v) sum += static_cast<double>(s) * s;
    return v.empty() ? 0 : std::sqrt(sum / static_cast<double>(v.size()));
}

class OpenAlRecording : public testing::Test {
protected:
    OpenAlRecording() {
        recording_file();
        const Status s = engine::install_audio(world);
        EXPECT_TRUE(s.is_ok()) << s.message();
        audio = world.system<AudioSystem>();
        listener = &world.create_object("Camera");
        listener->add_component<engine::AudioListener>();
    }

    AudioSource& horn(const Vec3& at, float spatial_blend) {
        GameObject& o = world.create_object("Horn");
        o.transform().set_position(at);
        auto* s = o.add_component<AudioSource>();
        s->playOnAwake = false;
        s->spatialBlend = spatial_blend;
        s->set_clip(audio->library().find("horn"));
        return *s;
    }

    Status open_device() {
        std::unique_ptr<engine::AudioBackend> backend;
        Status s = engine::make_openal_backend(world, backend);
        if (s) audio->set_backend(std::move(backend));
        return s;
    }

    // Frames at the pace of the wave driver, which mixes in real time.
    void play_for(double seconds) {
        const auto frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            world.frame(kFrame);
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
        }
    }

    // Back to the null backend: the device closes and the driver finishes the file.
    Stereo recording() {
        audio->set_backend(nullptr);
        Stereo out;
        const Status s = read_wav(recording_file(), out);
        EXPECT_TRUE(s.is_ok()) << s.message();
        return out;
    }

    World world;
    AudioSystem* audio = nullptr;
    GameObject* listener = nullptr;
};

TEST_F(OpenAlRecording, HornIsHeardAndTheListenerVolumeAtZeroSilencesIt) {
    const struct {
        double listener_volume;
        bool heard;
    } cases[] = {{1.0, true}, {0.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("listener volume " + std::to_string(c.listener_volume));
        AudioSource& source = horn({0, 0, 3}, 0);
        // Set before the device opens: the new backend takes over the volume and the playing clip.
        audio->set_listener_volume(c.listener_volume);
        source.play();
        const Status s = open_device();
        ASSERT_TRUE(s.is_ok()) << "the wave driver should give a device here: " << s.message();
        play_for(1.5);
        EXPECT_FALSE(source.is_playing()) << "the 1.2 s horn has ended";
        const Stereo wav = recording();
        ASSERT_GT(wav.left.size(), 44100u) << "about 1.5 s recorded";
        const double level = std::max(rms(wav.left), rms(wav.right));
        if (c.heard) EXPECT_GT(level, 0.05);
        else EXPECT_LT(level, 1e-4);
        world.destroy(source.game_object());
        world.frame(kFrame);
    }
}

TEST_F(OpenAlRecording, PositionalSourceSoundsOnTheListenersSide) {
    // The listener looks along +X, so its right is -Z; the horn stands 5 m off to that side.
    listener->transform().set_euler_angles({0, 90, 0});
    ASSERT_LT(Vec3::distance(listener->transform().right(), {0, 0, -1}), 1e-9);
    AudioSource& source = horn({0, 0, -5}, 1);
    ASSERT_TRUE(open_device().is_ok());
    source.play();
    play_for(1.0);
    const Stereo wav = recording();
    EXPECT_GT(rms(wav.right), 0.01);
    EXPECT_GT(rms(wav.right), 2 * rms(wav.left)) << "left " << rms(wav.left) << ", right " << rms(wav.right);
}

}  // namespace
