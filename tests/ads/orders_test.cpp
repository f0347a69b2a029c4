// Each of AdManager's orders with each readiness of the three networks: which show ran (the ad on
// screen) and, where a not-ready network was reached, what it did (a log line, a new request).
#include <array>
#include <string>

#include "ad_world.h"
#include "game/ads/ad_manager.h"
#include "game/ads/facebook_ads.h"
#include "game/ads/google_ads.h"
#include "game/ads/unity_ads.h"

namespace convoy_test {
namespace {

using engine::AdNetwork;
using engine::OverlayKind;

// What the call did: A AdMob interstitial shown, F Audience Network interstitial shown, U the video
// placement shown, R the AdMob rewarded ad shown, V the rewarded video placement shown, a AdMob's
// "Interstitial is not ready yet" and a new interstitial request, r the same for the rewarded ad,
// f a new Audience Network interstitial request, - nothing at all.
char outcome(AdWorld& w, const FacebookAds& fb, const engine::audience::InterstitialAd* fb_before,
             const engine::admob::InterstitialAd* admob_before) {
    if (const engine::AdOverlay* o = w.full_screen()) {
        if (o->network == AdNetwork::AdMob) return o->kind == OverlayKind::RewardedVideo ? 'R' : 'A';
        if (o->network == AdNetwork::Audience) return 'F';
        return o->kind == OverlayKind::RewardedVideo ? 'V' : 'U';
    }
    if (w.count("Interstitial is not ready yet")) return GoogleAds::Instance->interstitial.get() != admob_before ? 'a' : '?';
    if (w.count("Rewarded ad is not ready yet")) return 'r';
    if (fb.interstitialAd.get() != fb_before) return 'f';
    return '-';
}

struct Order {
    const char* name;
    void (AdManager::*op)();
    // By readiness, AdMob / Audience Network / video as bits: 000 001 010 011 100 101 110 111.
    const char* expected;
};

const std::array<Order, 9> kOrders{{
    {"Intrestitial_Facebook_First", &AdManager::Intrestitial_Facebook_First, "-UFFAAFF"},
    {"Intrestitial_Google_First", &AdManager::Intrestitial_Google_First, "-UFFAAAA"},
    {"Intrestitial_Unity_First", &AdManager::Intrestitial_Unity_First, "aUFUAUFU"},
    {"Admob_Unity_FB", &AdManager::Admob_Unity_FB, "fUFUAAAA"},
    {"Admob_FB", &AdManager::Admob_FB, "ffFFAAAA"},
    {"FB_admob", &AdManager::FB_admob, "--FFAAFF"},
    {"FB_Unity", &AdManager::FB_Unity, "-UFF-UFF"},
    {"Unity_FB", &AdManager::Unity_FB, "fUFUfUFU"},
    {"RewardedVideo", &AdManager::RewardedVideo, "rVrVRVRV"},
}};

TEST(AdOrders, EachOrderWithEachReadiness) {
    for (const Order& order : kOrders) {
        std::string got;
        for (int bits = 0; bits < 8; ++bits) {
            AdWorld w;
            ASSERT_TRUE(w.status()) << w.status().message();
            w.networks(fill_if(bits & 4), fill_if(bits & 2), fill_if(bits & 1));
            w.seconds(5);
            ASSERT_EQ(GoogleAds::Instance->interstitial->is_loaded(), (bits & 4) != 0);
            ASSERT_EQ(FacebookAds::Instance->isLoadedIntrestitial, (bits & 2) != 0);
            ASSERT_EQ(UnityAds::Instance->isloadedVideoAd, (bits & 1) != 0);
            w.world.log().clear();
            const auto* fb_before = FacebookAds::Instance->interstitialAd.get();
            const auto* admob_before = GoogleAds::Instance->interstitial.get();
            (AdManager::Instance.get()->*order.op)();
            got += outcome(w, *FacebookAds::Instance, fb_before, admob_before);
        }
        EXPECT_EQ(got, order.expected) << order.name;
    }
}

// Once the video network has said a placement is ready the flag stays: the orders that test it take
// the video step even when nothing is cached, show nothing and try no later network.
TEST(AdOrders, TheVideoFlagsStaySetAfterTheNetworkRunsDry) {
    AdWorld w;
    w.networks(engine::FillMode::Fail, engine::FillMode::Fill, engine::FillMode::Fill);
    w.seconds(5);
    AdManager& m = *AdManager::Instance;
    m.Unity_VideoAd();
    ASSERT_NE(w.full_screen(), nullptr);
    w.ads().set_mode(AdNetwork::Video, engine::FillMode::Silent);  // nothing cached after this show
    w.seconds(6);
    ASSERT_TRUE(w.ads().close(w.full_screen()->id));
    w.frames(1);
    EXPECT_EQ(w.count("Player skip the ad"), 1u);
    EXPECT_TRUE(UnityAds::Instance->isloadedVideoAd);
    ASSERT_TRUE(FacebookAds::Instance->isLoadedIntrestitial);
    for (void (AdManager::*op)() : {&AdManager::Unity_FB, &AdManager::Intrestitial_Unity_First}) {
        (m.*op)();
        EXPECT_EQ(w.full_screen(), nullptr);
        EXPECT_TRUE(FacebookAds::Instance->isLoadedIntrestitial) << "the Audience Network was not tried";
    }
    // The rewarded flag likewise: AdMob's rewarded ad is never reached.
    m.RewardedVideo();
    EXPECT_EQ(w.full_screen()->kind, OverlayKind::RewardedVideo);
    EXPECT_EQ(w.full_screen()->network, AdNetwork::Video);
}

// Showing the Audience Network interstitial clears its flag, so the next order passes it over.
TEST(AdOrders, AShownAudienceInterstitialIsPassedOverUntilTheNextLoads) {
    AdWorld w;
    w.networks(engine::FillMode::Fill, engine::FillMode::Fill, engine::FillMode::Fail);
    w.seconds(5);
    AdManager& m = *AdManager::Instance;
    m.FB_admob();
    ASSERT_EQ(w.full_screen()->network, AdNetwork::Audience);
    EXPECT_FALSE(FacebookAds::Instance->isLoadedIntrestitial);
    m.Intrestitial_Facebook_First();
    EXPECT_EQ(w.full_screen()->network, AdNetwork::AdMob);
}

TEST(AdOrders, NothingHappensWithoutTheAdapters) {
    AdWorld w(R"({"name": "Bare", "components": [{"type": "AdManager"}]})", false);
    ASSERT_TRUE(w.status()) << w.status().message();
    w.seconds(1);
    AdManager& m = *AdManager::Instance;
    for (const Order& order : kOrders) (m.*order.op)();
    m.Google_Show_Banner();
    m.FB_Show_Banner();
    EXPECT_TRUE(w.ads().overlays().empty());
}

}  // namespace
}  // namespace convoy_test
