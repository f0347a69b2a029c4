// The three adapters on their own: the AdMob request and its reloads, the Audience Network banner
// and interstitial state machines, the video network's flags and log lines.
#include "ad_world.h"
#include "engine/ads_sdk/admob.h"
#include "engine/ads_sdk/audience_network.h"
#include "engine/ads_sdk/video_ads.h"
#include "game/ads/facebook_ads.h"
#include "game/ads/google_ads.h"
#include "game/ads/unity_ads.h"

namespace convoy_test {
namespace {

using engine::AdNetwork;
using engine::FillMode;
using engine::OverlayKind;

// Lists one network's banners now on screen; full-screen ads are left out. The pointers refer to
// entries of the overlay list itself, so the tests ask again after each step instead of keeping
// the result.
std::vector<const engine::AdOverlay*> banners(AdWorld& w, AdNetwork network) {
    std::vector<const engine::AdOverlay*> out;
    for (const auto& o : w.ads().overlays()) {
        if (o.kind == OverlayKind::Banner && o.network == network) out.push_back(&o);
    }
    return out;
}

// Makes the three kinds of request in turn on one world and reads back the last recorded request
// after each, so a kind that builds its request differently fails on its own pass.
TEST(GoogleAds, EveryRequestCarriesTheSameTargetingInOrder) {
    AdWorld w;
    w.frames(1);
    GoogleAds& g = *GoogleAds::Instance;
    for (int i = 0; i < 3; ++i) {
        if (i == 0) g.RequestInterstitial();
        if (i == 1) g.RequestBanner(engine::admob::AdPosition::Top);
        if (i == 2) g.RequestRewardedVideoAds();
        const engine::admob::AdRequest* r = engine::admob::last_request(w.world);
        ASSERT_NE(r, nullptr);
        // The list is compared whole, so a step that is missing, repeated or out of order fails
        // here; the checks below look at the values those steps set.
        EXPECT_EQ(r->steps, (std::vector<std::string>{"test_device", "keyword", "gender", "birthday", "child_directed", "extra"}));
        ASSERT_EQ(r->test_devices.size(), 1u);
        // Only the form is checked, 32 upper-case hexadecimal digits, so another device's
        // identifier would pass too.
        EXPECT_EQ(r->test_devices[0].size(), 32u);
        EXPECT_EQ(r->test_devices[0].find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(r->keywords, std::vector<std::string>{"game"});
        EXPECT_EQ(r->gender, engine::admob::Gender::Male);
        // The date is folded into one number so that a single check covers it: 1985 * 10000 + 1 *
        // 100 + 1 is 19850101.
        EXPECT_EQ(r->birth_year * 10000 + r->birth_month * 100 + r->birth_day, 19850101);
        EXPECT_EQ(r->child_directed, false);
        EXPECT_EQ(r->extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
    }
}

TEST(GoogleAds, EmptyIdentifiersLoadNothingAtStartUp) {
    // The false leaves out the ad manager prefab, so the scene's only adapter is this one, given
    // an app identifier and no ad unit identifiers.
    AdWorld w(R"({"name": "Ads", "components": [{"type": "GoogleAds", "appId": "ca-app-pub-3940256099942544~3347511713"}]})", false);
    w.seconds(3);
    EXPECT_EQ(GoogleAds::Instance->interstitial, nullptr);
    EXPECT_EQ(GoogleAds::Instance->rewardedAd, nullptr);
    // A show then takes the not-ready path instead of touching a missing ad.
    GoogleAds::Instance->ShowInterstitial();
    EXPECT_EQ(w.count("Interstitial is not ready yet"), 1u);
}

// Follows the interstitial from not ready through load, open, click, close and reload to a failed
// load. The log counts are totals for the whole test, so an expected 1 also means that no earlier
// step wrote the line.
TEST(GoogleAds, InterstitialLifeAndItsLogLines) {
    AdWorld w;
    w.networks(FillMode::Fill, FillMode::Fail, FillMode::Fail);
    w.frames(1);
    GoogleAds& g = *GoogleAds::Instance;
    // A show while the first load is under way drops that load and starts another.
    const auto* loading = g.interstitial.get();
    // The old address is kept just for comparison and is not dereferenced, because this call
    // replaces the object.
    g.ShowInterstitial();
    EXPECT_NE(g.interstitial.get(), loading);
    EXPECT_EQ(w.count("Interstitial is not ready yet"), 1u);
    w.seconds(2);
    EXPECT_EQ(w.count("HandleInterstitialLoaded event received"), 1u) << "the dropped load never reports";
    g.ShowInterstitial();
    // The open line is looked for one frame after the show; the click and the close below are
    // given a frame in the same way.
    w.frames(1);
    EXPECT_EQ(w.count("HandleInterstitialOpened event received"), 1u);
    const int id = w.full_screen()->id;
    ASSERT_TRUE(w.ads().click(id));
    w.frames(1);
    EXPECT_EQ(w.count("HandleInterstitialLeftApplication event received"), 1u);
    w.seconds(3);
    // Read right before the close, so a different pointer afterwards can be put down to the close
    // and not to the show or the click.
    const auto* shown = g.interstitial.get();
    ASSERT_TRUE(w.ads().close(id));
    w.frames(1);
    EXPECT_EQ(w.count("HandleInterstitialClosed event received"), 1u);
    EXPECT_NE(g.interstitial.get(), shown) << "a close loads the next interstitial";
    // Failure is switched on only for the last load, since the failure line is expected once in
    // the whole test.
    w.ads().set_mode(AdNetwork::AdMob, FillMode::Fail);
    g.RequestInterstitial();
    w.seconds(2);
    EXPECT_EQ(w.count("HandleInterstitialFailedToLoad event received with message: No fill"), 1u);
}

TEST(GoogleAds, TwoBannerRequestsLeaveOneBannerAndHidingNoneDoesNothing) {
    AdWorld w;
    w.networks(FillMode::Fill, FillMode::Fail, FillMode::Fail);
    w.frames(1);
    GoogleAds& g = *GoogleAds::Instance;
    // No banner has been requested yet, so this passes simply by returning without touching a
    // missing one.
    g.HideBanner();
    g.RequestBanner(engine::admob::AdPosition::Top);
    w.seconds(2);
    ASSERT_EQ(banners(w, AdNetwork::AdMob).size(), 1u);
    const auto* first = g.bannerView.get();
    g.RequestBanner(engine::admob::AdPosition::Top);
    // No frame runs between the second request and this check, so the first banner has to go
    // within the call itself.
    EXPECT_TRUE(banners(w, AdNetwork::AdMob).empty()) << "the first banner goes before the second loads";
    EXPECT_NE(g.bannerView.get(), first);
    w.seconds(2);
    ASSERT_EQ(banners(w, AdNetwork::AdMob).size(), 1u);
    EXPECT_EQ(banners(w, AdNetwork::AdMob)[0]->position, "top");
    // One line for each of the two requests; replacing a banner does not take back the line of the
    // first.
    EXPECT_EQ(w.count("HandleAdLoaded event received"), 2u);
    // A single click has to produce both lines checked below, the opening and the leaving of the
    // application.
    ASSERT_TRUE(w.ads().click(banners(w, AdNetwork::AdMob)[0]->id));
    w.frames(1);
    EXPECT_EQ(w.count("HandleAdOpened event received"), 1u);
    EXPECT_EQ(w.count("HandleAdLeftApplication event received"), 1u);
    g.HideBanner();
    // Checked without a frame in between: hiding takes effect at once.
    EXPECT_TRUE(banners(w, AdNetwork::AdMob).empty());
    w.ads().set_mode(AdNetwork::AdMob, FillMode::Fail);
    g.RequestBanner(engine::admob::AdPosition::Top);
    w.seconds(2);
    EXPECT_EQ(w.count("HandleFailedToReceiveAd event received with message: No fill"), 1u);
}

TEST(GoogleAds, AnEarnedRewardGrantsNothingAndLoadsTheNext) {
    AdWorld w;
    w.networks(FillMode::Fill, FillMode::Fail, FillMode::Fail);
    w.seconds(2);
    // The test has requested nothing so far, so this load was begun by the adapter at start-up.
    EXPECT_EQ(w.count("HandleRewardedAdLoaded event received"), 1u);
    GoogleAds& g = *GoogleAds::Instance;
    const auto* shown = g.rewardedAd.get();
    // "Cash" is the key under which Progress keeps the player's money, so an unchanged value shows
    // that the reward pays nothing into the game.
    const std::string cash_before = std::to_string(w.world.store().get_int("Cash"));
    g.ShowRewardedAd();
    w.frames(1);
    EXPECT_EQ(w.count("HandleRewardedAdOpening event received"), 1u);
    const int id = w.full_screen()->id;
    EXPECT_FALSE(w.ads().close(id)) << "a rewarded video plays to its end";
    // Runs 500 frames of 0.05 s. The close refused before it and accepted after it bracket the
    // playing of the video.
    w.seconds(25);
    // The pointer changes while the old ad is still on screen, so the reload hangs on the reward
    // and not on the close. The old overlay is then closed through its id, not through rewardedAd.
    EXPECT_NE(g.rewardedAd.get(), shown) << "the reward starts the next load";
    ASSERT_TRUE(w.ads().close(id)) << "the shown ad stays up until closed";
    w.frames(1);
    EXPECT_EQ(w.count("HandleRewardedAdClosed event received"), 1u);
    EXPECT_EQ(std::to_string(w.world.store().get_int("Cash")), cash_before);
    // Closing without a reward starts nothing: the next show finds the used ad not loaded.
    g.rewardedAd->on_failed_to_show("Already shown");
    // The failure was raised by calling the callback by hand, which reaches its log line without
    // making the network refuse a show.
    EXPECT_EQ(w.count("HandleRewardedAdFailedToShow event received with message: Already shown"), 1u);
    w.ads().set_mode(AdNetwork::AdMob, FillMode::Fail);
    g.RequestRewardedVideoAds();
    w.seconds(2);
    EXPECT_EQ(w.count("HandleRewardedAdFailedToLoad event received with message: No fill"), 1u);
    g.ShowRewardedAd();
    // The line is expected without a frame in between, so it is written inside the show itself.
    EXPECT_EQ(w.count("Rewarded ad is not ready yet"), 1u);
}

TEST(FacebookAds, TheBannerLoadsHiddenAndShowsOnTheSecondAsk) {
    AdWorld w;
    w.networks(FillMode::Fail, FillMode::Silent, FillMode::Fail);
    w.frames(1);
    FacebookAds& f = *FacebookAds::Instance;
    ASSERT_NE(f.adView, nullptr);
    const auto* first = f.adView.get();
    f.ShowBanner(engine::audience::AdPosition::Top);
    EXPECT_NE(f.adView.get(), first) << "a show before the load loads again";
    w.ads().set_mode(AdNetwork::Audience, FillMode::Fill);
    f.LoadBanner();
    w.seconds(3);
    EXPECT_TRUE(f.isBannerloaded);
    // Loaded and shown are separate states: the flag above is already true while no overlay
    // exists, and it takes ShowBanner to put one up.
    EXPECT_TRUE(banners(w, AdNetwork::Audience).empty()) << "loading displays nothing";
    f.ShowBanner(engine::audience::AdPosition::Top);
    ASSERT_EQ(banners(w, AdNetwork::Audience).size(), 1u);
    EXPECT_EQ(banners(w, AdNetwork::Audience)[0]->position, "top");
    // The banner is displayed at the top, but the position passed to ShowBanner is not what gets
    // recorded; the turn of the screen below depends on that difference.
    EXPECT_EQ(f.currentAdViewPosition, engine::audience::AdPosition::Custom);
    // Turning the screen re-applies the recorded position, still custom.
    w.ads().set_screen(720, 1280);
    w.frames(1);
    ASSERT_EQ(banners(w, AdNetwork::Audience).size(), 1u);
    EXPECT_EQ(banners(w, AdNetwork::Audience)[0]->position, "0,100");
    // 720 by 1280 is taller than it is wide, hence portrait.
    EXPECT_EQ(f.currentScreenOrientation, ScreenOrientation::Portrait);
    // Records a new position before turning back. The banner landing at the bottom shows that a
    // turn follows the record, where the first turn gave "0,100".
    f.SetAdViewPosition(engine::audience::AdPosition::Bottom);
    w.ads().set_screen(1280, 720);
    w.frames(1);
    EXPECT_EQ(banners(w, AdNetwork::Audience)[0]->position, "bottom");
    // Hiding leaves nothing on screen and a fresh banner loading.
    f.HideBanner();
    EXPECT_EQ(w.count("AdViewTest was destroyed!"), 1u);
    EXPECT_TRUE(banners(w, AdNetwork::Audience).empty());
    EXPECT_FALSE(f.isBannerloaded);
    w.seconds(3);
    // The test asks for no load after HideBanner, so the flag coming back on shows that hiding
    // began one by itself.
    EXPECT_TRUE(f.isBannerloaded);
    f.ShowBanner(engine::audience::AdPosition::Top);
    EXPECT_EQ(banners(w, AdNetwork::Audience).size(), 1u);
    // A failed load is silent and clears the flag.
    w.ads().set_mode(AdNetwork::Audience, FillMode::Fail);
    f.LoadBanner();
    w.seconds(3);
    EXPECT_FALSE(f.isBannerloaded);
}

// Takes the interstitial through a failed load, a good load, a show, a click and a close, then
// through the second way to lose it, being taken away by the system. Each ending is told by its
// log lines, the flags and whether the ad object was replaced.
TEST(FacebookAds, TheInterstitialStateMachine) {
    AdWorld w;
    w.networks(FillMode::Fail, FillMode::Fail, FillMode::Fail);
    w.seconds(3);
    FacebookAds& f = *FacebookAds::Instance;
    EXPECT_EQ(w.count("Interstitial ad failed to load with error: No fill"), 1u);
    const auto* before = f.interstitialAd.get();
    f.ShowInterstitial();
    EXPECT_NE(f.interstitialAd.get(), before) << "each show with nothing loaded starts a load";
    // Read again so that the second show is compared with the ad the first show created, not with
    // the one from start-up.
    before = f.interstitialAd.get();
    f.ShowInterstitial();
    EXPECT_NE(f.interstitialAd.get(), before);
    w.ads().set_mode(AdNetwork::Audience, FillMode::Fill);
    f.RequestIntrestitial();
    w.seconds(3);
    EXPECT_EQ(w.count("Interstitial ad loaded."), 1u);
    ASSERT_TRUE(f.isLoadedIntrestitial);
    f.ShowInterstitial();
    // The flag drops within the show itself, before a frame runs, so an immediate second show
    // would start a load instead of displaying the same ad again.
    EXPECT_FALSE(f.isLoadedIntrestitial);
    w.frames(1);
    EXPECT_EQ(w.count("Interstitial ad logged impression."), 1u);
    ASSERT_TRUE(w.ads().click(w.full_screen()->id));
    w.frames(1);
    EXPECT_EQ(w.count("Interstitial ad clicked."), 1u);
    w.seconds(3);
    // Taken before the close, because the close replaces interstitialAd with the ad it starts
    // loading.
    const auto* shown = f.interstitialAd.get();
    ASSERT_TRUE(w.ads().close(w.full_screen()->id));
    w.frames(1);
    EXPECT_EQ(w.count("Interstitial ad did close."), 1u);
    EXPECT_TRUE(f.didClose);
    EXPECT_NE(f.interstitialAd.get(), shown);
    w.seconds(3);
    EXPECT_FALSE(f.didClose) << "a new load clears it";
    // The system takes the screen away without a close: two lines, no request, flag clear.
    f.ShowInterstitial();
    const auto* taken = f.interstitialAd.get();
    ASSERT_TRUE(w.ads().take_away(w.full_screen()->id));
    w.frames(1);
    EXPECT_EQ(w.count("Interstitial activity destroyed without being closed first."), 1u);
    EXPECT_EQ(w.count("Game should resume."), 1u);
    // Unlike a close, being taken away keeps the same object and starts no load; with the flag
    // clear, the next show has to start it.
    EXPECT_EQ(f.interstitialAd.get(), taken);
    EXPECT_FALSE(f.isLoadedIntrestitial);
}

TEST(FacebookAds, AnSdkAlreadyInitialisedLoadsNothingAtStartUp) {
    AdWorld w;
    // Must come before the first frame: the adapter has to find the SDK already initialised when
    // it starts. The three seconds after it then show that nothing was merely late.
    engine::audience::initialize(w.world);
    w.seconds(3);
    EXPECT_EQ(FacebookAds::Instance->adView, nullptr);
    EXPECT_EQ(FacebookAds::Instance->interstitialAd, nullptr);
    // With interstitialAd still null, the show has to create an ad instead of using the missing
    // one.
    FacebookAds::Instance->ShowInterstitial();
    EXPECT_NE(FacebookAds::Instance->interstitialAd, nullptr);
}

TEST(UnityAds, TheFlagsAndTheLogLines) {
    AdWorld w;
    w.networks(FillMode::Fail, FillMode::Fail, FillMode::Fail);
    w.seconds(4);
    UnityAds& u = *UnityAds::Instance;
    EXPECT_EQ(w.count("OnUnityDidError"), 2u) << "one for each placement, without the message";
    EXPECT_FALSE(u.isloadedVideoAd || u.isloadedRewardedVideoAd);
    // With neither flag set, the show must put nothing on screen, which the check one frame later
    // confirms.
    u.ShowVideoAd();
    w.frames(1);
    EXPECT_EQ(w.full_screen(), nullptr);
    // Any placement but the rewarded one sets the video flag, one the game never uses included.
    u.on_ready("bannerPlacement");
    EXPECT_TRUE(u.isloadedVideoAd);
    EXPECT_FALSE(u.isloadedRewardedVideoAd);
    // This differs from "rewardedVideo" only in the case of the v. The video flag is already set
    // by the call above, so only the rewarded flag can tell the outcome.
    u.on_ready("rewardedvideo");
    EXPECT_FALSE(u.isloadedRewardedVideoAd) << "the comparison is exact";
    w.ads().set_mode(AdNetwork::Video, FillMode::Fill);
    // The rewarded video plays to its end: logged, and nothing granted.
    engine::video::show(w.world, "rewardedVideo");
    w.frames(1);
    EXPECT_EQ(w.full_screen(), nullptr) << "not cached yet";
    // A show that puts nothing on screen still reports an end, here the one for an error.
    EXPECT_EQ(w.count("Ad did not finish due to an error"), 1u);
}

TEST(UnityAds, ShownVideosLogTheirEnd) {
    AdWorld w;
    w.networks(FillMode::Fail, FillMode::Fail, FillMode::Fill);
    w.seconds(4);
    UnityAds& u = *UnityAds::Instance;
    // Both placements are ready after four seconds, 80 frames, without the test requesting either.
    // The shows below depend on it, so the test stops here otherwise.
    ASSERT_TRUE(u.isloadedVideoAd && u.isloadedRewardedVideoAd);
    u.ShowRewardedAd();
    w.frames(1);
    EXPECT_EQ(w.count("OnunityAdDidStart"), 1u);
    const int id = w.full_screen()->id;
    w.seconds(21);
    ASSERT_TRUE(w.ads().close(id));
    w.frames(1);
    EXPECT_EQ(w.count("player is rewarded"), 1u);
    // Still set after the video was shown and closed: these flags say that a video has been ready
    // once, not that one is ready now, unlike isLoadedIntrestitial, which a show clears.
    EXPECT_TRUE(u.isloadedRewardedVideoAd);
    u.ShowVideoAd();
    // Closed after 120 frames, against 420 for the rewarded video above; this end is logged as a
    // skip and that one as a reward.
    w.seconds(6);
    ASSERT_TRUE(w.ads().close(w.full_screen()->id));
    w.frames(1);
    EXPECT_EQ(w.count("Player skip the ad"), 1u);
    EXPECT_TRUE(u.isloadedVideoAd) << "never cleared";
}

}  // namespace
}  // namespace convoy_test
