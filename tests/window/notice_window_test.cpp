// The player's message in a real window under a virtual X server: a store file with one unreadable
// value is reported across the top of the screen at start-up, and a clean start shows no strip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/gl/png_file.h"
#include "picture_tools.h"

namespace {

namespace fs = std::filesystem;

using namespace convoy_test;

class NoticeWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!xvfb_installed()) GTEST_SKIP() << "xvfb-run is not installed: no virtual display for the window";
        m_dir = fs::temp_directory_path() / ("convoy_notice_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override {
        if (!HasFailure() && !m_dir.empty()) fs::remove_all(m_dir);
    }

    // The share of light pixels across the top of the first frames' picture.
    double light_on_top(const std::string& shot) {
        const fs::path picture = m_dir / shot;
        const std::string command = xvfb_run() + "'" + std::string(CONVOY_BINARY) +
                                    "' --data-dir '" + (m_dir / "data").string() + "' --frames 20 --screenshot '" +
                                    picture.string() + "' >'" + (m_dir / "out").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << read_file(m_dir / "out");
        engine::RgbaImage image;
        engine::Status s = engine::read_png(picture, image);
        EXPECT_TRUE(s) << s.message();
        if (!s || image.width != 1280 || image.height < 80) return -1;
        return share(image, Region{0, 0, 1280, 80}, [](const std::uint8_t* p) { return luminance(p) > 0.8; });
    }

    fs::path m_dir;
};

TEST_F(NoticeWindow, AStoreFileKeptAsideIsToldAcrossTheTopOfTheScreen) {
    std::ofstream(m_dir / "data" / "prefs.json") << R"({"version": 1, "values": {"Cash": {"int": "lots"}}})";
    const double told = light_on_top("told.png");
    EXPECT_GT(told, 0.01) << "no message text across the top";
    EXPECT_LT(told, 0.5);
    // The first start rewrote the file without the bad value, so the second one has nothing to tell.
    EXPECT_LT(light_on_top("clean.png"), told / 4) << "the strip is still shown on a clean start";
}

}  // namespace
