/*
 * Mixes seven doubles per object into the running hash, so visiting order counts too.
 */
#include "tests/support/transform_hash.h"

#include <bit>

#include "engine/core/world.h"

namespace convoy_test {

std::uint64_t hash_transforms(engine::World& world, std::uint64_t hash) {
    world.for_each_object([&](engine::GameObject& o) {
        const engine::Vec3 p = o.transform().position();
        const engine::Quat q = o.transform().rotation();
        for (double d : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            // The cast keeps the sign of zero: 0.0 and -0.0 hash differently.
            hash = (hash ^ std::bit_cast<std::uint64_t>(d)) * 0x100000001b3ull;
        }
    });
    return hash;
}

}  // namespace convoy_test
