// The gameplay scene builds every object its generator wrote: per root (so per level), the objects
// the loaded scene holds against gameplay.counts.json, which the generator counts from the JSON
// alone. Same-named scenery (dozens of Flag, Tree, Rock under one Scenery) is where a loader that
// merges by name would lose them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "app/engine_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

std::size_t tree_size(const engine::GameObject& o) {
    std::size_t n = 1;
    for (const auto& c : o.children()) n += tree_size(*c);
    return n;
}

TEST(GameplaySceneCounts, EveryObjectTheGeneratorWroteIsBuilt) {
    nlohmann::json counts;
    std::ifstream(std::string(CONVOY_ASSETS_DIR) + "/scenes/gameplay.counts.json") >> counts;
    ASSERT_TRUE(counts.contains("roots") && counts.contains("total"));
    engine::World world;
    ASSERT_TRUE(app::install_engine(world));
    const engine::Status loaded = world.load_scene(1);
    ASSERT_TRUE(loaded) << loaded.message();

    std::size_t levels = 0;
    for (const auto& [name, expected] : counts["roots"].items()) {
        SCOPED_TRACE(name);
        const engine::GameObject* root = world.scene().find_path(name);
        // The ad object moves itself among the objects kept across scenes as it wakes.
        if (!root) root = world.persistent().find_path(name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(tree_size(*root), expected.get<std::size_t>());
        if (name.starts_with("Level")) ++levels;
    }
    EXPECT_EQ(levels, 12u);
    // What the run summary prints.
    std::size_t all = 0;
    world.for_each_object([&](engine::GameObject&) { ++all; });
    EXPECT_EQ(all, counts["total"].get<std::size_t>());
}

}  // namespace
