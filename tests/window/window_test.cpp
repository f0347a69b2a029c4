// The game in a real window under a virtual X server: a scripted run on a level takes pictures at
// the start and after the hook-up (and one run takes every level's start), and each picture must
// show a scene (not one flat colour) with the truck where the camera looks: the dark of its tyres,
// chassis and shadow in the lower middle of the picture, which the sky and ground at its sides lack. At night the headlights' cone must light the
// road ahead brighter than the road beside it. Pixel tests on regions, not golden images.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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

double dark_share(const engine::RgbaImage& image, const Region& r) {
    return share(image, r, [](const std::uint8_t* p) { return luminance(p) < 0.16; });
}

double luminance_spread(const engine::RgbaImage& image) {
    double sum = 0, squares = 0;
    const int n = image.width * image.height;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const double l = luminance(image.at(x, y));
            sum += l;
            squares += l * l;
        }
    }
    const double mean = sum / n;
    return std::sqrt(std::max(squares / n - mean * mean, 0.0));
}

// Not blank, and the truck's dark parts in the lower middle, well above the sides' share.
// A window picture of 1280x720 that is not (nearly) one colour; false when it cannot be read.
bool read_scene_picture(const fs::path& file, engine::RgbaImage& image) {
    engine::Status s = engine::read_png(file, image);
    EXPECT_TRUE(s) << s.message();
    if (!s) return false;
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    EXPECT_GT(luminance_spread(image), 0.05) << "the picture is (nearly) one colour";
    return image.width == 1280 && image.height == 720;
}

// The dark shares of the lower middle, where the follow view puts the truck below the road ahead,
// and of the lower sides.
struct DarkShares {
    double middle;
    double sides;
};

DarkShares lower_dark_shares(const engine::RgbaImage& image) {
    const int w = image.width, h = image.height;
    return {dark_share(image, {w / 3, h / 2, 2 * w / 3, h}),
            0.5 * (dark_share(image, {0, h / 2, w / 6, h}) + dark_share(image, {5 * w / 6, h / 2, w, h}))};
}

void expect_truck_in_view(const fs::path& file) {
    SCOPED_TRACE(file.string());
    engine::RgbaImage image;
    if (!read_scene_picture(file, image)) return;
    const auto [middle, sides] = lower_dark_shares(image);
    EXPECT_GT(middle, 0.01) << "no truck where the camera looks";
    EXPECT_GT(middle, 4 * sides + 0.005) << "the middle is no darker than the sides";
}

// The share of the region's pixels on a sharp change of brightness (to the next pixel right or down).
double edge_share(const engine::RgbaImage& image, const Region& r) {
    int hits = 0, all = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x, ++all) {
            const double l = luminance(image.at(x, y));
            if (std::abs(l - luminance(image.at(x + 1, y))) + std::abs(l - luminance(image.at(x, y + 1))) > 0.08) ++hits;
        }
    }
    return all ? static_cast<double>(hits) / all : 0;
}

// Not blank, and the truck where the camera looks: darker than the sides in daylight, or, where the
// whole scene is dark (dusk, night, storm, rock), its outline sharper than the road beside it.
void expect_a_scene_with_the_truck(const fs::path& file) {
    SCOPED_TRACE(file.string());
    engine::RgbaImage image;
    if (!read_scene_picture(file, image)) return;
    const auto [middle, sides] = lower_dark_shares(image);
    const double truck = edge_share(image, {585, 360, 695, 500});
    const double beside = std::max(edge_share(image, {450, 380, 560, 500}), edge_share(image, {720, 380, 770, 500}));
    EXPECT_TRUE((middle > 0.01 && middle > 4 * sides + 0.005) || (truck > 0.02 && truck > 3 * beside + 0.01))
        << "no truck where the camera looks: dark share " << middle << " against " << sides << " at the sides, edges "
        << truck << " against " << beside << " on the road beside";
}

// The game on a level under a virtual display running script; its output goes to dir/out.
int play(const fs::path& dir, int level, int truck, const fs::path& script) {
    const std::string command = xvfb_run() + "'" + std::string(CONVOY_BINARY) +
                                "' --data-dir '" + (dir / "data").string() + "' --level " + std::to_string(level) +
                                " --truck " + std::to_string(truck) + " --script '" + script.string() + "' >'" +
                                (dir / "out").string() + "' 2>&1";
    return std::system(command.c_str());
}

fs::path fresh_dir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("convoy_window_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

double mean_luminance(const engine::RgbaImage& image, const Region& r) {
    double sum = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) sum += luminance(image.at(x, y));
    }
    return sum / ((r.x1 - r.x0) * (r.y1 - r.y0));
}

struct Run {
    int level;
    int truck;
};

class WindowPictures : public testing::TestWithParam<Run> {
protected:
    void SetUp() override {
        if (!xvfb_installed()) GTEST_SKIP() << "xvfb-run is not installed: no virtual display for the window";
        const auto [level, truck] = GetParam();
        m_dir = fresh_dir(std::to_string(level) + "_" + std::to_string(truck));
    }
    void TearDown() override {
        if (!HasFailure() && !m_dir.empty()) fs::remove_all(m_dir);
    }

    // The script with its pictures put in this test's folder.
    fs::path script() const { return script_in(CONVOY_WINDOW_SCRIPT, m_dir); }

    fs::path m_dir;
};

TEST_P(WindowPictures, ShowTheTruckAtTheStartAndAfterTheHookUp) {
    const auto [level, truck] = GetParam();
    const int code = play(m_dir, level, truck, script());
    const std::string out = read_file(m_dir / "out");
    ASSERT_EQ(code, 0) << out;
    // A headless fallback would have refused the first picture.
    EXPECT_NE(out.find("screenshot " + (m_dir / "start.png").string()), std::string::npos) << out;
    EXPECT_NE(out.find("carAttached = true"), std::string::npos) << out;
    expect_truck_in_view(m_dir / "start.png");
    expect_truck_in_view(m_dir / "hooked.png");
}

INSTANTIATE_TEST_SUITE_P(Levels, WindowPictures, testing::Values(Run{1, 0}, Run{7, 2}),
                         [](const testing::TestParamInfo<Run>& info) {
                             return "Level" + std::to_string(info.param.level) + "Truck" + std::to_string(info.param.truck);
                         });

// Every level draws its place with the truck where the camera looks, dusk and night included.
TEST(EveryLevelWindow, EachLevelStartsWithItsSceneAndTheTruckInView) {
    if (!xvfb_installed()) GTEST_SKIP() << "xvfb-run is not installed: no virtual display for the window";
    const fs::path dir = fresh_dir("levels");
    const int code = play(dir, 1, 0, script_in(CONVOY_LEVELS_SCRIPT, dir));
    const std::string out = read_file(dir / "out");
    ASSERT_EQ(code, 0) << out;
    for (int level = 1; level <= 12; ++level) expect_a_scene_with_the_truck(dir / ("level" + std::to_string(level) + ".png"));
    if (!HasFailure()) fs::remove_all(dir);
}

// Level 10 is played at night: with the headlights on, the road round the front of the truck,
// where the cone spreads past the cab in the follow view, is lit well above the road and verge
// beside it at the same depth.
TEST(NightWindow, TheHeadlightsLightTheRoadAheadInACone) {
    if (!xvfb_installed()) GTEST_SKIP() << "xvfb-run is not installed: no virtual display for the window";
    const fs::path dir = fresh_dir("night");
    const int code = play(dir, 10, 0, script_in(CONVOY_NIGHT_SCRIPT, dir));
    const std::string out = read_file(dir / "out");
    ASSERT_EQ(code, 0) << out;
    engine::RgbaImage image;
    const engine::Status s = engine::read_png(dir / "night.png", image);
    ASSERT_TRUE(s) << s.message();
    // Rows just above the truck's cab front in the picture; the truck itself is in between.
    const int y0 = 372, y1 = 410;
    const double cone = 0.5 * (mean_luminance(image, {520, y0, 590, y1}) + mean_luminance(image, {690, y0, 760, y1}));
    const double beside = std::max(mean_luminance(image, {300, y0, 370, y1}), mean_luminance(image, {150, y0, 220, y1}));
    EXPECT_GT(cone, 1.6 * beside + 0.03) << "cone " << cone << ", beside " << beside;
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
