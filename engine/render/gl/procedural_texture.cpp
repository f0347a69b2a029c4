/*
 * Paints pictures from nothing but their names. make asks shader_for for a function from (u, v) to
 * a colour, calls it at every pixel and rounds the result to bytes, while world_tile separately
 * tells how the picture is laid out. The name's hash seeds the noise and the fallback colours, so
 * a name gives the same picture on every run.
 */
#include "engine/render/gl/procedural_texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace engine {
namespace {

using Rgb = std::array<double, 3>;
using Shader = std::function<Rgb(double u, double v)>;

// The xor-shifts and the multiplications by odd numbers can each be undone, so different inputs
// never give the same output.
std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

std::uint32_t hash_name(std::string_view name) {
    std::uint32_t h = 2166136261U;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
    return h;
}

double lattice(int x, int y, int period, std::uint32_t seed) {
    // The second remainder brings negatives into range: with period 4, -1 becomes 3 and 4 becomes
    // 0, so opposite edges share their values.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    return hash(static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(y) * 19349663U ^ seed) /
           4294967295.0;
}

// Smooth value noise that tiles over the unit square at this many cells.
double noise(double u, double v, int cells, std::uint32_t seed) {
    const double x = u * cells, y = v * cells;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    // These weights have zero slope at both ends of a cell, which hides the grid lines; a quarter
    // of the way across weighs about 0.156.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(x0, y0, cells, seed), b = lattice(x0 + 1, y0, cells, seed);
    const double c = lattice(x0, y0 + 1, cells, seed), d = lattice(x0 + 1, y0 + 1, cells, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// The weights add up to 1, so the sum stays within 0 to 1 like each layer; the seeds differ so
// that the layers do not line up.
double fractal(double u, double v, std::uint32_t seed) {
    return 0.5 * noise(u, v, 4, seed) + 0.3 * noise(u, v, 8, seed + 1) + 0.2 * noise(u, v, 32, seed + 2);
}

Rgb grey(double g) { return {g, g, g}; }
Rgb scaled(const Rgb& c, double k) { return {c[0] * k, c[1] * k, c[2] * k}; }

Rgb ground_noise(double u, double v, std::uint32_t seed, double depth) {
    return grey(1 - depth + depth * fractal(u, v, seed));
}

Rgb camo(double u, double v, std::uint32_t seed) {
    const double n = fractal(u, v, seed);
    if (n < 0.42) return grey(0.55);
    if (n < 0.58) return {0.85, 0.85, 0.7};
    return grey(1.0);
}

// The bay: a flat colour with a light border and a chevron painted towards +v.
Rgb parking(double u, double v, const Rgb& paint) {
    // Scaling v by 4.8 makes the border 0.06 wide in u but 0.0125 in v, which looks even on a
    // surface 4.8 times as long in v as in u.
    const double edge = std::min({u, 1 - u, v * 4.8, (1 - v) * 4.8});
    if (edge < 0.06) return {0.95, 0.95, 0.9};
    // Adding 10 keeps the argument of fmod positive where v is small. At u 0.5, v 0.25 it is 11.5,
    // whose fraction of 0.5 lies in the middle of a darker line.
    const double chevron = std::abs(std::fmod(v * 6 - std::abs(u - 0.5) * 2 + 10, 1.0) - 0.5);
    return chevron < 0.08 ? scaled(paint, 0.75) : paint;
}

Rgb ring(double u, double v) {
    const double r = std::hypot(u - 0.5, v - 0.5) * 2;
    return r > 0.8 ? grey(1.0) : grey(0.55);
}

Rgb arrow(double u, double v) {
    const double x = std::abs(u - 0.5);
    const bool head = v < 0.45 && x < 0.45 - v * 0.9 + 0.2 && v > 0.05;
    const bool shaft = v >= 0.4 && v < 0.95 && x < 0.12;
    return head || shaft ? grey(1.0) : grey(0.35);
}

Rgb stripes(double u, double v, double count, double dark, std::uint32_t seed) {
    // Bands vary along the first coordinate, so callers turn them by swapping u and v and slant
    // them by passing u + v. With count 5, 0.05 falls in a bright band and 0.15 in a dark one.
    const bool band = std::fmod(u * count, 1.0) < 0.5;
    return grey((band ? 1.0 : dark) * (0.9 + 0.1 * noise(u, v, 16, seed)));
}

Rgb planks(double u, double v, int rows, std::uint32_t seed) {
    const double row = v * rows;
    // Distance to the nearest board edge, in rows; below 0.05 on either side makes a joint a tenth
    // of a board wide.
    const double seam = std::min(row - std::floor(row), std::ceil(row) - row);
    // A quarter of u stretches the grain along the board, and adding the row to the seed gives
    // each board its own.
    const double grain = 0.85 + 0.15 * noise(u * 0.25, v, 32, seed + static_cast<std::uint32_t>(row));
    return grey(seam < 0.05 ? 0.55 : grain);
}

Rgb tiles(double u, double v, int count, std::uint32_t seed) {
    const double x = std::fmod(u * count, 1.0), y = std::fmod(v * count, 1.0);
    const bool joint = x < 0.03 || y < 0.03;
    return grey(joint ? 0.65 : 0.88 + 0.12 * fractal(u, v, seed));
}

Rgb diamond_plate(double u, double v) {
    // Every other column moves by half a cell, because u * 6 completes one cycle over two of the
    // 12 columns.
    const double x = std::fmod(u * 12, 1.0) - 0.5, y = std::fmod(v * 12 + (std::fmod(u * 6, 1.0) < 0.5 ? 0.5 : 0), 1.0) - 0.5;
    return grey(std::abs(x) * 3 + std::abs(y) < 0.5 ? 1.0 : 0.75);
}

Rgb hashed(double u, double v, std::uint32_t seed) {
    // Each channel starts between 0.45 and 0.95, so a name without a pattern gets a stable colour
    // that is never near black.
    const Rgb base = {0.45 + 0.5 * (hash(seed) % 256) / 255.0, 0.45 + 0.5 * (hash(seed + 1) % 256) / 255.0,
                      0.45 + 0.5 * (hash(seed + 2) % 256) / 255.0};
    return scaled(base, 0.75 + 0.25 * fractal(u, v, seed));
}

// The first match wins, so a name starting with camo is painted as camo even if it also contains
// grass. The lambdas copy the seed, since they outlive this call.
Shader shader_for(std::string_view name) {
    const std::uint32_t seed = hash_name(name);
    if (name == "parking_green") return [](double u, double v) { return parking(u, v, {0.15, 0.75, 0.2}); };
    if (name == "parking_yellow") return [](double u, double v) { return parking(u, v, {0.95, 0.8, 0.1}); };
    if (name == "checkpoint_ring") return ring;
    if (name == "arrow_reverse") return arrow;
    if (name.starts_with("camo")) return [seed](double u, double v) { return camo(u, v, seed); };
    if (name == "crossing_stripes") return [seed](double u, double v) { return stripes(u, v, 5, 0.3, seed); };
    if (name == "pennant_pole") return [seed](double u, double v) { return stripes(v, u, 8, 0.85, seed); };
    // A zebra's coat, a barrier arm's bands and a mine warning board's hazard stripes.
    if (name == "zebra_stripes") return [seed](double u, double v) { return stripes(u + 0.08 * noise(u, v, 6, seed), v, 9, 0.1, seed); };
    if (name == "barrier_stripes") return [seed](double u, double v) { return stripes(v, u, 8, 0.75, seed); };
    if (name == "mine_sign") return [seed](double u, double v) { return stripes(u + v, v, 5, 0.2, seed); };
    if (name == "bark") return [seed](double u, double v) { return stripes(u + 0.05 * noise(u, v, 8, seed), v, 16, 0.7, seed); };
    if (name == "crate" || name == "timber" || name == "booth") return [seed](double u, double v) { return planks(u, v, 6, seed); };
    if (name == "concrete" || name == "bridge_deck" || name == "hangar_wall") return [seed](double u, double v) { return tiles(u, v, 2, seed); };
    if (name == "deck_plate" || name == "steel_rail") return diamond_plate;
    if (name == "sandbag" || name == "tent_canvas") return [seed](double u, double v) { return planks(v, u, 4, seed); };
    const bool natural = name.find("grass") != std::string_view::npos || name.find("dirt") != std::string_view::npos ||
                         name == "leaves" || name == "rock" || name == "rock_floor" || name == "sand" || name == "mud" ||
                         name == "forest_floor" || name == "trampled_ground" || name == "water" ||
                         name == "road_asphalt" || name == "tarmac";
    if (natural) return [seed](double u, double v) { return ground_noise(u, v, seed, 0.35); };
    return [seed](double u, double v) { return hashed(u, v, seed); };
}

std::uint8_t byte(double x) { return static_cast<std::uint8_t>(std::clamp(x, 0.0, 1.0) * 255 + 0.5); }

}  // namespace

RgbaImage ProceduralTexture::make(std::string_view name) {
    const Shader shade = shader_for(name);
    RgbaImage image;
    image.width = image.height = kSize;
    image.pixels.resize(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1.
            const Rgb c = shade((x + 0.5) / kSize, (y + 0.5) / kSize);
            std::uint8_t* p = image.at(x, y);
            p[0] = byte(c[0]);
            p[1] = byte(c[1]);
            p[2] = byte(c[2]);
            p[3] = 255;
        }
    }
    return image;
}

double ProceduralTexture::world_tile(std::string_view name) {
    // A picture that follows its mesh's own coordinates has to be named here as well as in
    // shader_for, or it gets a world tile and repeats.
    if (name == "parking_green" || name == "parking_yellow" || name == "checkpoint_ring" || name == "arrow_reverse" ||
        name == "crossing_stripes" || name == "pennant_pole" || name == "zebra_stripes" || name == "barrier_stripes" ||
        name == "mine_sign") {
        return 0;
    }
    // Any name containing grass matches, while sand must match in full, so sandbag gets 3.
    if (name.find("grass") != std::string_view::npos || name == "water" || name == "sand") return 8;
    return 3;
}

}  // namespace engine
