// Each level plays the same twice: the same presses give the same transforms, bit for bit.
#include <bit>
#include <cstdint>

#include "app/player_controls.h"
#include "level_visit.h"

namespace convoy_test {
namespace {

std::uint64_t mix(std::uint64_t h, double v) { return (h ^ std::bit_cast<std::uint64_t>(v)) * 0x100000001b3ull; }

// Engine on, reverse, three seconds of throttle, then a hash of every transform in the scene.
std::uint64_t play_and_hash(int level) {
    LevelVisit v(level, 0);
    if (!v.status() || !GameManager::instance) return 0;
    if (!v.press_engine_start()) return 0;
    if (engine::Button* gear = v.button("GearBtn")) gear->click();
    app::PlayerControls::hold(v.world, {0.3, 0, 0.2, 0});
    v.seconds(3);
    std::uint64_t h = 0xcbf29ce484222325ull;
    v.world.for_each_object([&](engine::GameObject& o) {
        const engine::Vec3 p = o.transform().position();
        const engine::Quat q = o.transform().rotation();
        for (double d : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h = mix(h, d);
    });
    return h;
}

TEST(Determinism, EveryLevelPlaysTheSameTwice) {
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE(level);
        const std::uint64_t first = play_and_hash(level);
        ASSERT_NE(first, 0u) << "level " << level << " did not start";
        EXPECT_EQ(play_and_hash(level), first);
    }
}

}  // namespace
}  // namespace convoy_test
