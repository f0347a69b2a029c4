// Each level plays the same twice: the same presses give the same transforms, bit for bit.
#include <cstdint>

#include "app/player_controls.h"
#include "game/level_link/scene_names.h"
#include "level_visit.h"
#include "tests/support/transform_hash.h"

namespace convoy_test {
namespace {

using namespace scene_names;

// Engine on, reverse, three seconds of throttle, then a hash of every transform in the scene.
std::uint64_t play_and_hash(int level) {
    LevelVisit v(level, 0);
    if (!v.status() || !GameManager::instance) return 0;
    if (!v.press_engine_start()) return 0;
    if (engine::Button* gear = v.button(kGearButton)) gear->click();
    app::PlayerControls::hold(v.world, {0.3, 0, 0.2, 0});
    v.seconds(3);
    return hash_transforms(v.world);
}

// One test per level, so the levels play side by side.
class Determinism : public testing::TestWithParam<int> {};

TEST_P(Determinism, TheLevelPlaysTheSameTwice) {
    const int level = GetParam();
    const std::uint64_t first = play_and_hash(level);
    ASSERT_NE(first, 0u) << "level " << level << " did not start";
    EXPECT_EQ(play_and_hash(level), first);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Determinism, testing::Range(1, 13),
                         [](const testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
}  // namespace convoy_test
