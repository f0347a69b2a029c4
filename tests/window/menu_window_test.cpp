// The menu drawn in a real window under a virtual X server: the main menu, the garage with each of
// its trucks in the showroom and the mission pages are each a picture with text on it, not one colour,
// and taps pushed through the window's event queue lead from the main menu into level 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/render/gl/png_file.h"
#include "picture_tools.h"

namespace {

namespace fs = std::filesystem;

using namespace convoy_test;

class MenuWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!xvfb_installed()) GTEST_SKIP() << "xvfb-run is not installed: no virtual display for the window";
        m_dir = fs::temp_directory_path() / ("convoy_menu_window_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        if (!HasFailure() && !m_dir.empty()) fs::remove_all(m_dir);
    }

    std::string run_script() {
        std::string text = read_file(CONVOY_MENU_SCRIPT);
        for (std::size_t at = text.find("SHOTS"); at != std::string::npos; at = text.find("SHOTS", at)) {
            text.replace(at, 5, m_dir.string());
        }
        const fs::path script = m_dir / "menu.convoy";
        std::ofstream(script) << text;
        const std::string command = xvfb_run() + "'" + std::string(CONVOY_BINARY) +
                                    "' --data-dir '" + (m_dir / "data").string() + "' --script '" + script.string() +
                                    "' >'" + (m_dir / "out").string() + "' 2>&1";
        const int code = std::system(command.c_str());
        const std::string out = read_file(m_dir / "out");
        EXPECT_EQ(code, 0) << out;
        return out;
    }

    engine::RgbaImage picture(const std::string& name) {
        engine::RgbaImage image;
        engine::Status s = engine::read_png(m_dir / name, image);
        EXPECT_TRUE(s) << name << ": " << s.message();
        return image;
    }

    fs::path m_dir;
};

// Colours rounded to steps of 16, so one flat fill with soft edges still counts as few.
std::size_t colours(const engine::RgbaImage& image) {
    std::set<int> seen;
    for (int y = 0; y < image.height; y += 2) {
        for (int x = 0; x < image.width; x += 2) {
            const std::uint8_t* p = image.at(x, y);
            seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    }
    return seen.size();
}

bool white_text(const std::uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; }

TEST_F(MenuWindow, TheMenuGarageAndMissionPagesAreDrawnAndTapsLeadIntoLevelOne) {
    const std::string out = run_script();
    const Region title{340, 40, 940, 110};
    for (const char* shot : {"main.png", "garage.png", "levels.png"}) {
        const engine::RgbaImage image = picture(shot);
        ASSERT_EQ(image.width, 1280) << shot;
        ASSERT_EQ(image.height, 720) << shot;
        EXPECT_GT(colours(image), 12u) << shot << " is (nearly) one colour";
        const double text = share(image, title, white_text);
        EXPECT_GT(text, 0.02) << shot << ": no title text";
        EXPECT_LT(text, 0.6) << shot;
    }
    // The olive truck on the turntable in the middle of the garage.
    const engine::RgbaImage garage = picture("garage.png");
    const Region truck{500, 240, 820, 500};
    EXPECT_GT(share(garage, truck, [](const std::uint8_t* p) { return p[1] > p[2] + 25 && p[0] > p[2] + 10; }), 0.1)
        << "no olive truck in the showroom";
    // Each other truck stands there too, under the showroom's lights: a shape of many shades on the
    // turntable, neither blown out to white nor lost in the dark.
    for (const char* shot : {"garage1.png", "garage2.png", "garage3.png"}) {
        const engine::RgbaImage image = picture(shot);
        ASSERT_EQ(image.width, 1280) << shot;
        EXPECT_LT(share(image, truck, [](const std::uint8_t* p) { return luminance(p) > 0.92; }), 0.05) << shot;
        EXPECT_GT(share(image, truck, [](const std::uint8_t* p) { return luminance(p) > 0.12; }), 0.3) << shot;
    }
    EXPECT_LT(share(garage, truck, [](const std::uint8_t* p) { return luminance(p) > 0.92; }), 0.05)
        << "the showroom washes the truck out";
    // The green Play button of the main menu, where its layout puts it.
    const engine::RgbaImage menu = picture("main.png");
    const Region play{480, 290, 800, 350};
    EXPECT_GT(share(menu, play, [](const std::uint8_t* p) { return p[1] > 120 && p[1] > p[0] + 40 && p[1] > p[2] + 40; }),
              0.5)
        << "no green Play button";
    EXPECT_NE(out.find("Canvas/IntroductionPanel active=1"), std::string::npos) << "not in level 1: " << out;
}

}  // namespace
