// NavHash: the 64-bit hash a baked navigation mesh is filed under, and the check of its bytes.
// nav_bake_key covers everything a mesh is built from, so an equal key means an equal mesh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/nav/nav_backend_types.h"

namespace engine {

class NavHash {
public:
    void add(std::uint64_t word);
    void add(double value);
    void add(float value);
    void add(int value) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    void add_bytes(const void* data, std::size_t size);
    std::uint64_t value() const { return m_state; }

private:
    std::uint64_t m_state = 0x6a09e667f3bcc908ULL;
    std::uint64_t m_count = 0;
};

// The collected triangles, the build settings and the backend's bake_format.
std::uint64_t nav_bake_key(const NavGeometry& geometry, const NavBuildSettings& settings, std::string_view format);

}  // namespace engine
