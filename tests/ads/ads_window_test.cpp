// The ads in a real window under a virtual X server: the banner as a strip across the top, an
// interstitial over the whole game, and the game again once it is closed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/render/gl/png_file.h"
#include "../window/picture_tools.h"

namespace {

namespace fs = std::filesystem;
using namespace convoy_test;

// The banner's background and the interstitial's empty creative frame, as drawn.
bool banner_colour(const std::uint8_t* p) { return p[0] < 45 && p[1] < 50 && p[2] < 45 && p[1] >= p[0]; }
bool black(const std::uint8_t* p) { return luminance(p) < 0.06; }

TEST(AdsWindow, TheBannerAcrossTheTopAndTheInterstitialOverEverything) {
    if (!xvfb_installed()) GTEST_SKIP() << "xvfb-run is not installed: no virtual display for the window";
    const fs::path dir = fs::temp_directory_path() / ("convoy_ads_window_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const std::string script = std::regex_replace(read_file(CONVOY_ADS_WINDOW_SCRIPT), std::regex("@DIR@"), dir.string());
    std::ofstream(dir / "window.convoy") << script;
    const std::string command = xvfb_run() + "'" + std::string(CONVOY_BINARY) + "' --data-dir '" +
                                (dir / "data").string() + "' --level 1 --truck 0 --script '" + (dir / "window.convoy").string() +
                                "' >'" + (dir / "out").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << read_file(dir / "out");
    auto picture = [&](const char* name) {
        engine::RgbaImage image;
        engine::Status s = engine::read_png(dir / name, image);
        EXPECT_TRUE(s) << s.message();
        EXPECT_EQ(image.width, 1280);
        return image;
    };
    const Region top{0, 4, 1280, 80}, corner{0, 640, 200, 720};
    const engine::RgbaImage plain = picture("plain.png"), banner = picture("banner.png"),
                            interstitial = picture("interstitial.png"), closed = picture("closed.png");
    EXPECT_LT(share(plain, top, banner_colour), 0.3);
    EXPECT_GT(share(banner, top, banner_colour), 0.6) << "no banner strip across the top";
    EXPECT_GT(share(interstitial, corner, black), 0.9) << "the interstitial does not cover the game";
    EXPECT_LT(share(closed, corner, black), 0.5) << "the game is not back after the close";
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
