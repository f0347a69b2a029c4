// The game in a real window under a virtual X server: a scripted run on a level takes pictures at
// the start and after the hook-up, and each picture must show a scene (not one flat colour) with
// the truck where the camera looks: the dark of its tyres, chassis and shadow in the middle of the
// picture, which the sky and ground at its sides lack. A pixel test on regions, not a golden image.
#include <gtest/gtest.h>
#include <unistd.h>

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

// Not blank, and the truck's dark parts in the middle third, well above the sides' share.
void expect_truck_in_view(const fs::path& file) {
    SCOPED_TRACE(file.string());
    engine::RgbaImage image;
    engine::Status s = engine::read_png(file, image);
    ASSERT_TRUE(s) << s.message();
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    EXPECT_GT(luminance_spread(image), 0.05) << "the picture is (nearly) one colour";
    const int w = image.width, h = image.height;
    const double middle = dark_share(image, {w / 3, h / 3, 2 * w / 3, 5 * h / 6});
    const double sides = 0.5 * (dark_share(image, {0, h / 3, w / 6, 5 * h / 6}) +
                                dark_share(image, {5 * w / 6, h / 3, w, 5 * h / 6}));
    EXPECT_GT(middle, 0.01) << "no truck where the camera looks";
    EXPECT_GT(middle, 4 * sides + 0.005) << "the middle is no darker than the sides";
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
        m_dir = fs::temp_directory_path() /
                ("convoy_window_" + std::to_string(::getpid()) + "_" + std::to_string(level) + "_" + std::to_string(truck));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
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
    const std::string command = xvfb_run() + "'" + std::string(CONVOY_BINARY) +
                                "' --data-dir '" + (m_dir / "data").string() + "' --level " + std::to_string(level) +
                                " --truck " + std::to_string(truck) + " --script '" + script().string() + "' >'" +
                                (m_dir / "out").string() + "' 2>&1";
    const int code = std::system(command.c_str());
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

}  // namespace
