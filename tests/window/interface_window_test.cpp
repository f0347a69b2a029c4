// The interface drawn in a real window under a virtual X server: the briefing at the start of
// level 1 must show its dark panel over the scene with light text in the middle and the green
// Continue button where its layout puts it; a mouse click on Continue pushed through the window's
// event queue must reach the button (the controls panel follows). Pixel checks on regions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/gl/png_file.h"
#include "picture_tools.h"

namespace {

namespace fs = std::filesystem;

using namespace convoy_test;

class InterfaceWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!xvfb_installed()) GTEST_SKIP() << "xvfb-run is not installed: no virtual display for the window";
        m_dir = fs::temp_directory_path() / ("convoy_interface_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        if (!HasFailure() && !m_dir.empty()) fs::remove_all(m_dir);
    }

    std::string run_script() {
        std::string text = read_file(CONVOY_INTERFACE_SCRIPT);
        for (std::size_t at = text.find("SHOTS"); at != std::string::npos; at = text.find("SHOTS", at)) {
            text.replace(at, 5, m_dir.string());
        }
        const fs::path script = m_dir / "interface.convoy";
        std::ofstream(script) << text;
        const std::string command = xvfb_run() + "'" + std::string(CONVOY_BINARY) +
                                    "' --data-dir '" + (m_dir / "data").string() + "' --level 1 --truck 0 --script '" +
                                    script.string() + "' >'" + (m_dir / "out").string() + "' 2>&1";
        const int code = std::system(command.c_str());
        const std::string out = read_file(m_dir / "out");
        EXPECT_EQ(code, 0) << out;
        return out;
    }

    fs::path m_dir;
};

TEST_F(InterfaceWindow, TheBriefingIsDrawnAndAClickOnContinueReachesTheButton) {
    const std::string out = run_script();
    ASSERT_NE(out.find("screenshot " + (m_dir / "briefing.png").string()), std::string::npos) << out;

    engine::RgbaImage image;
    engine::Status s = engine::read_png(m_dir / "briefing.png", image);
    ASSERT_TRUE(s) << s.message();
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // The panel darkens the whole scene; its title and briefing are light text in the middle.
    const Region sky{0, 0, 1280, 40};
    const Region text{200, 60, 1080, 400};
    EXPECT_GT(share(image, sky, [](const std::uint8_t* p) { return luminance(p) < 0.3; }), 0.95)
        << "the briefing panel's dark background is missing";
    const double light = share(image, text, [](const std::uint8_t* p) { return luminance(p) > 0.8; });
    EXPECT_GT(light, 0.01) << "no light text in the middle";
    EXPECT_LT(light, 0.3);
    // Continue: 260 x 80 at 80 px above the bottom edge, centred; a green plate.
    const Region button{560, 580, 720, 620};
    EXPECT_GT(share(image, button, [](const std::uint8_t* p) { return p[1] > 120 && p[1] > p[0] + 40 && p[1] > p[2] + 40; }),
              0.5)
        << "no green Continue button where its layout puts it";

    // The click went through the window's event queue to Button::click: the briefing closes and
    // the controls panel shows.
    const std::size_t before = out.find("Canvas/controlsPanel active=0");
    const std::size_t after = out.find("Canvas/controlsPanel active=1");
    EXPECT_NE(before, std::string::npos) << out;
    EXPECT_NE(after, std::string::npos) << out;
    EXPECT_LT(before, after) << out;
    EXPECT_NE(out.find("Canvas/IntroductionPanel active=0"), std::string::npos) << out;
}

}  // namespace
