// The flight scene in a real window under a virtual X server: the aircraft is drawn where its
// camera rig looks (the red tips of its yaw flaps either side of the middle), and holding the
// keyboard's throttle moves it down the runway with its afterburner flame showing behind it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/gl/png_file.h"
#include "picture_tools.h"

namespace {

namespace fs = std::filesystem;

using namespace convoy_test;

// Red has to be bright and beat both other channels by ratio, so pale or grey pixels fail: (200,
// 100, 90) passes because 200 > 160, while (200, 130, 90) fails against 208.
bool red(const std::uint8_t* p) { return p[0] > 80 && p[0] > 1.6 * p[1] && p[0] > 1.6 * p[2]; }
// The green bounds pick out orange and yellow: pure red has too little green, and white fails on
// blue.
bool flame(const std::uint8_t* p) { return p[0] > 180 && p[1] > 70 && p[1] < 200 && p[2] < 90; }

class FlightWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!xvfb_installed()) GTEST_SKIP() << "xvfb-run is not installed: no virtual display for the window";
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        m_dir = fs::temp_directory_path() / ("convoy_flight_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override {
        // A failed test keeps its output and pictures for inspection. After a skip m_dir is still
        // empty, and TearDown runs all the same.
        if (!HasFailure() && !m_dir.empty()) fs::remove_all(m_dir);
    }

    fs::path script() const { return script_in(CONVOY_FLIGHT_SCRIPT, m_dir); }
    engine::RgbaImage picture(const char* name) {
        engine::RgbaImage image;
        engine::Status s = engine::read_png(m_dir / name, image);
        // These checks are non-fatal because ASSERT macros need a void function, so a caller must
        // look at HasFailure() before using the pixels.
        EXPECT_TRUE(s) << s.message();
        EXPECT_EQ(image.width, 1280);
        EXPECT_EQ(image.height, 720);
        return image;
    }

    fs::path m_dir;
};

TEST_F(FlightWindow, TheAircraftIsDrawnAndRollsAwayWhileTheThrottleIsHeld) {
    const std::string command = xvfb_run() + "'" + std::string(CONVOY_BINARY) +
                                "' --data-dir '" + (m_dir / "data").string() + "' --scene 2 --script '" +
                                script().string() + "' >'" + (m_dir / "out").string() + "' 2>&1";
    const int code = std::system(command.c_str());
    const std::string out = read_file(m_dir / "out");
    ASSERT_EQ(code, 0) << out;
    ASSERT_NE(out.find("screenshot " + (m_dir / "parked.png").string()), std::string::npos) << out;

    std::vector<double> xs;
    // Only x is captured, and a line with active=0 does not match, so it would miss from the count
    // of two.
    const std::regex position(R"(ZEVAVO PLANE active=1 position=\(([-0-9.e]+), )");
    for (std::sregex_iterator it(out.begin(), out.end(), position), end; it != end; ++it) xs.push_back(std::stod((*it)[1]));
    ASSERT_EQ(xs.size(), 2u) << out;
    EXPECT_DOUBLE_EQ(xs[0], 203);
    EXPECT_LT(xs[1], 203 - 20) << "the aircraft did not roll forward (towards -x)";

    const engine::RgbaImage parked = picture("parked.png");
    const engine::RgbaImage rolling = picture("rolling.png");
    // The regions below assume full 1280x720 pictures, so nothing is sampled after a failed read
    // or a wrong size.
    if (HasFailure()) return;
    // Each tip region has 57600 pixels, so a share above 0.0005 takes at least 29 red ones. The
    // tail has 38400: at most 38 may look like flame when parked, and at least 385 must when
    // rolling.
    const Region left_tip{320, 360, 560, 600}, right_tip{720, 360, 960, 600}, tail{560, 400, 720, 640};
    for (const engine::RgbaImage* image : {&parked, &rolling}) {
        EXPECT_GT(share(*image, left_tip, red), 0.0005) << "no left wing tip in view";
        EXPECT_GT(share(*image, right_tip, red), 0.0005) << "no right wing tip in view";
    }
    EXPECT_LT(share(parked, tail, flame), 0.001) << "a flame before the throttle";
    EXPECT_GT(share(rolling, tail, flame), 0.01) << "no afterburner flame while the throttle is held";
}

}  // namespace
