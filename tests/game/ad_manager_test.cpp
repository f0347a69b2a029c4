// The ad orchestration's single instance survives scene changes; the copy each scene brings
// removes itself.
#include "game/ads/ad_manager.h"
#include "game/ads/facebook_ads.h"
#include "game/ads/google_ads.h"
#include "game/ads/unity_ads.h"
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
    // The adapters live beside it on the surviving object.
    EXPECT_EQ(&GoogleAds::Instance->game_object(), &first->game_object());
    EXPECT_EQ(&FacebookAds::Instance->game_object(), &first->game_object());
    EXPECT_EQ(&UnityAds::Instance->game_object(), &first->game_object());
}

}  // namespace
}  // namespace convoy_test
