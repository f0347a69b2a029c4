// The ad orchestration's single instance survives scene changes; the copy each scene brings
// removes itself.
#include "game/ads/ad_manager.h"
#include "level_visit.h"

namespace convoy_test {
namespace {

TEST(AdManagerInstance, OneSurvivesEverySceneChange) {
    VISIT_ALONE(v, 2, 0);
    ASSERT_TRUE(AdManager::Instance);
    AdManager* first = AdManager::Instance.get();
    EXPECT_EQ(&first->game_object().scene(), &v.world.persistent());
    for (int scene : {0, 1, 0}) {
        v.world.load_scene_async(scene);
        v.frames(3);
        ASSERT_EQ(v.world.scene().build_index(), scene);
        EXPECT_EQ(AdManager::Instance.get(), first);
        EXPECT_EQ(v.world.find_objects_of_type<AdManager>().size(), 1u);
    }
    EXPECT_TRUE(v.world.log().contains("AdManager.Google_Hide_Banner"));
}

}  // namespace
}  // namespace convoy_test
