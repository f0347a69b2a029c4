// What the window tests share: whether a virtual display can be had, reading the program's output,
// scripts that save their pictures in a test's folder, and measuring regions of a screenshot (share
// of pixels passing a test, luminance).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/gl/rgba_image.h"

namespace convoy_test {

inline bool xvfb_installed() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// xvfb-run with a 1280x720 screen. Its free-display search starts at a number of this process's
// own: window tests run in parallel, and two searches from the same start can pick the same display.
inline std::string xvfb_run() {
    return "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 30000) + " -s '-screen 0 1280x720x24' ";
}

inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A copy of a script in dir with every SHOTS replaced by dir, so its pictures land there.
inline std::filesystem::path script_in(const std::filesystem::path& script, const std::filesystem::path& dir) {
    std::string text = read_file(script);
    for (std::size_t at = text.find("SHOTS"); at != std::string::npos; at = text.find("SHOTS", at)) {
        text.replace(at, 5, dir.string());
    }
    const std::filesystem::path file = dir / script.filename();
    std::ofstream(file) << text;
    return file;
}

inline double luminance(const std::uint8_t* p) { return (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0; }

struct Region {
    int x0, y0, x1, y1;  // picture pixels from the top-left, end exclusive
};

// The share of the region's pixels for which test(pixel) holds.
template <class Test>
double share(const engine::RgbaImage& image, const Region& r, Test&& test) {
    int hits = 0, all = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x, ++all) {
            if (test(image.at(x, y))) ++hits;
        }
    }
    return all ? static_cast<double>(hits) / all : 0;
}

}  // namespace convoy_test
