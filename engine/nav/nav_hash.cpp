/*
 * Folds words one by one into a 64-bit state, and derives from it the key that ties a baked mesh
 * to its inputs. Every overload ends in add of a 64-bit word, so values count by their bits: 0.0
 * and -0.0 hash differently.
 */
#include "engine/nav/nav_hash.h"

#include <bit>
#include <cstring>

namespace engine {
namespace {

// The splitmix64 finaliser: a bijection that spreads every input bit over the whole word.
std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

}  // namespace

void NavHash::add(std::uint64_t word) {
    // The position goes in too, so swapped words give another hash.
    m_state = mix(m_state ^ mix(word + ++m_count * 0x9e3779b97f4a7c15ULL));
}

void NavHash::add(double value) { add(std::bit_cast<std::uint64_t>(value)); }

void NavHash::add(float value) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }

void NavHash::add_bytes(const void* data, std::size_t size) {
    // The size goes in first because the tail is padded with zeros: the bytes {1} and {1, 0} give
    // the same tail word, but sizes 1 and 2. Twenty bytes make four words: size, two full ones and
    // a tail.
    add(static_cast<std::uint64_t>(size));
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        add(word);
    }
    if (i == size) return;
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    add(tail);
}

// The order and types of these adds are part of the key: changing either turns existing bakes
// stale.
std::uint64_t nav_bake_key(const NavGeometry& geometry, const NavBuildSettings& settings, std::string_view format) {
    NavHash h;
    h.add_bytes(format.data(), format.size());
    for (const Vec3* v : {&settings.min, &settings.max}) {
        h.add(v->x);
        h.add(v->y);
        h.add(v->z);
    }
    for (float f : {settings.cell_size, settings.cell_height, settings.agent_radius, settings.agent_height,
                    settings.agent_max_climb, settings.agent_max_slope}) {
        h.add(f);
    }
    h.add_bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    h.add_bytes(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    return h.value();
}

}  // namespace engine
