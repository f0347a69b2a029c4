// The level controller's ad calls at their moments, through the real gameplay scene with every
// network filling: the outcome's interstitial and banner, the panel buttons' interstitial and no
// banner, the pause's interstitial and banner, and a failed level that shows two interstitials.
#include "app/engine_setup.h"
#include "engine/ads_sdk/ad_networks.h"
#include "engine/core/world.h"
#include "game/ads/ad_manager.h"
#include "game/ads/google_ads.h"
#include "game/ads/unity_ads.h"
#include "game/level_play/game_manager.h"
#include <gtest/gtest.h>

#include "app/ad_overlay_view.h"
#include "app/platform_system.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_hit.h"

namespace convoy_test {
namespace {

using engine::AdNetwork;
using engine::FillMode;
using engine::OverlayKind;

class GameplayAds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app::install_engine(world));
        for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::Audience, AdNetwork::Video}) ads().set_mode(n, FillMode::Fill);
        world.store().set_int("Level", 2);
        world.store().set_int("currentSelectedCar", 0);
        ASSERT_TRUE(world.load_scene(1));
        seconds(4);  // every network has answered
        ASSERT_TRUE(GameManager::instance);
        ASSERT_TRUE(GoogleAds::Instance && GoogleAds::Instance->interstitial->is_loaded());
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.frame(1.0 / 60);
    }
    engine::AdNetworks& ads() { return *engine::AdNetworks::of(world); }
    GameManager& gm() { return *GameManager::instance; }
    bool banner() {
        for (const auto& o : ads().overlays()) {
            if (o.kind == OverlayKind::Banner && o.network == AdNetwork::AdMob) return true;
        }
        return false;
    }
    // The full-screen ad on screen as "network kind", or "none".
    std::string up() {
        const engine::AdOverlay* o = ads().full_screen();
        return o ? std::string(engine::network_name(o->network)) + " " + engine::overlay_kind_name(o->kind) : "none";
    }
    void close_ad() {
        seconds(6);
        ASSERT_TRUE(ads().close(ads().full_screen()->id));
        seconds(0.1);
    }

    engine::World world;
};

TEST_F(GameplayAds, AFailedLevelShowsTwoInterstitials) {
    EXPECT_FALSE(banner()) << "the level starts without a banner";
    gm().Levelfailed(3);
    EXPECT_EQ(up(), "video video") << "Unity_FB: the video network first";
    seconds(2);
    EXPECT_TRUE(banner());
    EXPECT_FALSE(gm().isadshow);
    close_ad();
    gm().levelFailedPanel_Function(1);
    EXPECT_EQ(up(), "admob interstitial") << "Admob_Unity_FB, which isadshow does not limit";
    EXPECT_FALSE(banner());
    EXPECT_EQ(world.log().count("OnunityAdDidStart"), 1u);
    seconds(0.1);
    EXPECT_EQ(world.log().count("HandleInterstitialOpened event received"), 1u);
}

TEST_F(GameplayAds, PauseShowsTheAudienceInterstitialAndABannerThatResumeRemoves) {
    gm().GamePlayPanel_Function(1);
    EXPECT_EQ(up(), "audience interstitial") << "FB_admob";
    seconds(2);
    EXPECT_TRUE(banner());
    close_ad();
    gm().PausePanel_Function(2);
    EXPECT_FALSE(banner());
    EXPECT_EQ(up(), "none");
}

TEST_F(GameplayAds, AnAdOnScreenOutlivesTheSceneThatAskedForIt) {
    gm().PausePanel_Function(1);
    EXPECT_EQ(up(), "admob interstitial");
    seconds(1);
    ASSERT_EQ(world.scene().build_index(), 1);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(up(), "admob interstitial") << "the reload keeps the network's screen";
    close_ad();
    EXPECT_EQ(world.log().count("HandleInterstitialClosed event received"), 1u);
}

// What the player sees of a full-screen ad: its objects over every canvas, taking the taps, the
// keys and the sound from the game until its countdown lets it close; a tap leaves for the store.
TEST_F(GameplayAds, AFullScreenAdTakesTheInputAndTheSoundUntilClosed) {
    auto* audio = world.system<engine::AudioSystem>();
    const double volume = audio->listener_volume();
    AdManager::Instance->Intrestitial_Google_First();
    seconds(0.1);
    const int id = ads().full_screen()->id;
    engine::GameObject* ad = world.find(std::string(app::AdOverlayView::kRootName) + "/Ad" + std::to_string(id));
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(audio->heard_volume(), 0);
    EXPECT_EQ(audio->listener_volume(), volume) << "the game's own volume is left as it was";
    engine::GameObject* below = world.find("Canvas/IntroductionPanel/ContinueBtn");
    ASSERT_NE(below, nullptr);
    const engine::Vec2 screen{1280, 720};
    const engine::PixelRect r = *engine::pixel_rect(*below, screen);
    const engine::UiHit hit = engine::hit_interface(world, screen, {r.x + r.width / 2, r.y + r.height / 2});
    ASSERT_NE(hit.target, nullptr);
    EXPECT_EQ(hit.target->path().rfind(app::AdOverlayView::kRootName, 0), 0u) << hit.target->path();
    // Enter (the briefing's Continue) as the window hands it over between frames: not heard.
    ASSERT_TRUE(gm().IntroductionPanel->active_self());
    world.input().set_key("Return", true);
    world.frame(1.0 / 60);
    EXPECT_FALSE(world.input().key_down("Return") || world.input().key("Return"));
    seconds(2);
    EXPECT_TRUE(gm().IntroductionPanel->active_self()) << "the briefing below stayed";
    engine::GameObject* close = ad->find_child("Close");
    EXPECT_FALSE(close->active_self()) << "the countdown runs first";
    ASSERT_TRUE(ad->find_child("Creative")->get_component<engine::Button>()->click());
    seconds(0.1);
    EXPECT_EQ(world.log().count("HandleInterstitialLeftApplication event received"), 1u);
    EXPECT_EQ(world.system<app::PlatformSystem>()->platform().opened_links().size(), 1u);
    seconds(3);
    ASSERT_TRUE(close->active_self());
    ASSERT_TRUE(close->get_component<engine::Button>()->click());
    seconds(0.1);
    EXPECT_EQ(ads().full_screen(), nullptr);
    EXPECT_EQ(audio->heard_volume(), volume);
    EXPECT_EQ(world.log().count("HandleInterstitialClosed event received"), 1u);
}

}  // namespace
}  // namespace convoy_test
