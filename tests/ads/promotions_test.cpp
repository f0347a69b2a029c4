// The promotion buttons: each of the 22 operations opens its own store link through the link
// policy, and nothing else happens.
#include <set>

#include "ad_world.h"
#include "app/platform_system.h"
#include "engine/core/type_info.h"
#include "engine/platform/platform.h"
#include "game/ads/ad_manager_promotions.h"

namespace convoy_test {
namespace {

TEST(Promotions, EachOperationOpensItsOwnLink) {
    AdWorld w(R"({"prefab": "promotions", "name": "Promotions"})", false);
    ASSERT_TRUE(w.status()) << w.status().message();
    w.frames(1);
    auto* promotions = w.world.find("Promotions")->get_component<Ad_Manager>();
    ASSERT_EQ(Ad_Manager::operations().size(), 22u);
    // Taken after the first frame, so lines logged during start-up do not count against the
    // operations.
    const std::size_t lines = w.world.log().lines().size();
    for (const std::string& name : Ad_Manager::operations()) {
        // Operations are looked up by name, so a listed name without a registered operation stops
        // the test here instead of being called through null.
        const engine::Operation* op = promotions->type_info().operation(name);
        ASSERT_NE(op, nullptr) << name;
        op->call(*promotions, engine::OpArg{});
    }
    const auto& links = w.world.system<app::PlatformSystem>()->platform().opened_links();
    ASSERT_EQ(links.size(), 22u) << "a link was refused or missing";
    // The set drops duplicates: if two operations shared a link, there would still be 22 links but
    // only 21 entries here.
    EXPECT_EQ(std::set<std::string>(links.begin(), links.end()).size(), 22u);
    EXPECT_EQ(w.world.log().lines().size(), lines) << "nothing is logged";
    // The loop calls the operations in their listed order, so the front link belongs to the first
    // listed one.
    EXPECT_EQ(links.front(), "market://details?id=com.convoy.trucks") << "the first is the game's own page";
}

}  // namespace
}  // namespace convoy_test
