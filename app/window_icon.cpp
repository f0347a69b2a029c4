/*
 * Draws the icon by asking what colour the picture has at a grid of points inside each pixel and
 * averaging the answers. The shapes are tests on coordinates from 0 to 1, so one description
 * serves every size. sample tries them in turn and gives draw_window_icon one colour per point,
 * which it sums, averages and stores as bytes.
 */
#include "app/window_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace app {
namespace {

struct Colour {
    double r = 0, g = 0, b = 0, a = 0;
};

constexpr Colour kNone{};
constexpr Colour kSky{0.96, 0.71, 0.29, 1};
constexpr Colour kDusk{0.84, 0.44, 0.16, 1};
constexpr Colour kRoad{0.25, 0.22, 0.20, 1};
constexpr Colour kOlive{0.30, 0.37, 0.18, 1};
constexpr Colour kOliveDark{0.21, 0.27, 0.12, 1};
constexpr Colour kGlass{0.72, 0.86, 0.95, 1};
constexpr Colour kTyre{0.10, 0.10, 0.10, 1};
constexpr Colour kHub{0.62, 0.62, 0.58, 1};
constexpr Colour kStar{0.97, 0.95, 0.88, 1};
// Samples per pixel along each axis: smooth edges down to the 16 px menu icon.
constexpr int kSamples = 4;

bool in_box(double x, double y, double x0, double y0, double x1, double y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

bool in_circle(double x, double y, double cx, double cy, double r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool in_rounded_square(double x, double y, double margin, double radius) {
    const double lo = margin + radius;
    const double hi = 1 - margin - radius;
    // How far the point lies outside the inner square lo..hi on this axis; both distances are
    // above zero only near a corner, where the radius rounds it. With margin 0.03 and radius 0.18,
    // lo is 0.21, so (0.05, 0.05) gives 0.16 twice: 0.0512 exceeds 0.0324 and the point is
    // outside.
    const double dx = std::max({lo - x, 0.0, x - hi});
    const double dy = std::max({lo - y, 0.0, y - hi});
    return x >= margin && x <= 1 - margin && y >= margin && y <= 1 - margin && dx * dx + dy * dy <= radius * radius;
}

// A five-pointed star by the even-odd rule over its ten corners.
bool in_star(double x, double y, double cx, double cy, double r) {
    std::array<double, 20> corners{};
    for (int i = 0; i < 10; ++i) {
        // The first corner points straight up, since y grows downwards; then tips and notches
        // alternate every 36 degrees.
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double radius = i % 2 == 0 ? r : r * 0.4;
        corners[2 * i] = cx + radius * std::cos(angle);
        corners[2 * i + 1] = cy + radius * std::sin(angle);
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        const double xi = corners[2 * i], yi = corners[2 * i + 1];
        const double xj = corners[2 * j], yj = corners[2 * j + 1];
        // An edge counts only when its ends lie on different sides of y, which also keeps the
        // divisor from being zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

Colour mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The colour at a point of the unit square (y down): a truck with its trailer on a road at dusk,
// facing right. Later shapes paint over earlier ones.
Colour sample(double x, double y) {
    if (!in_rounded_square(x, y, 0.03, 0.18)) return kNone;
    constexpr std::array<std::array<double, 2>, 3> wheels = {{{0.25, 0.70}, {0.42, 0.70}, {0.77, 0.70}}};
    for (const auto& w : wheels) {
        // The first match returns, so shapes in front must be tested first: the hub before its
        // tyre, the star before the olive body.
        if (in_circle(x, y, w[0], w[1], 0.03)) return kHub;
        if (in_circle(x, y, w[0], w[1], 0.075)) return kTyre;
    }
    if (in_star(x, y, 0.35, 0.50, 0.095)) return kStar;
    if (in_box(x, y, 0.64, 0.40, 0.73, 0.50)) return kGlass;
    if (in_box(x, y, 0.12, 0.62, 0.88, 0.67)) return kOliveDark;
    if (in_box(x, y, 0.12, 0.35, 0.58, 0.63)) return kOlive;
    if (in_box(x, y, 0.60, 0.36, 0.76, 0.63)) return kOlive;
    if (in_box(x, y, 0.76, 0.49, 0.88, 0.63)) return kOlive;
    if (y >= 0.74) return kRoad;
    // Only points above the road get here, so the blend stays below 1; y = 0.37 is halfway between
    // the two colours.
    return mix(kSky, kDusk, y / 0.74);
}

std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

std::vector<std::uint8_t> draw_window_icon(int size) {
    if (size <= 0) return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Premultiplied sums, so a transparent sample does not darken an edge.
            Colour sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, evenly about its
                    // centre.
                    const Colour c = sample((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            const double alpha = sum.a / (kSamples * kSamples);
            // Dividing by the summed alpha undoes the weighting: with 8 of 16 samples opaque, the
            // colour keeps full strength and alpha is 0.5, stored as 128. A wholly transparent
            // pixel avoids the division and becomes four zeros.
            const double keep = sum.a > 0 ? 1 / sum.a : 0;
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            out[0] = byte(sum.r * keep);
            out[1] = byte(sum.g * keep);
            out[2] = byte(sum.b * keep);
            out[3] = byte(alpha);
        }
    }
    return pixels;
}

}  // namespace app
