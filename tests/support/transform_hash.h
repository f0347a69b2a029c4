// The determinism tests' fingerprint of a world: every object's position and rotation, bit for bit,
// folded in scene order into a 64-bit FNV-style hash. Leans on engine::World only.
#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace convoy_test {

inline constexpr std::uint64_t kTransformHashStart = 0xcbf29ce484222325ull;

// Folds the world's transforms into `hash`, so a run can fold in every step.
std::uint64_t hash_transforms(engine::World& world, std::uint64_t hash = kTransformHashStart);

}  // namespace convoy_test
