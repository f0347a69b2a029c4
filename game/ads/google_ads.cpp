/*
 * Holds a banner, an interstitial and a rewarded ad, building a new SDK object for every request
 * and wiring its events before loading. Whether an ad can be shown is asked of the object itself,
 * not kept in a flag. A new interstitial is requested when the last one closes and a new rewarded
 * ad when a reward is earned; beyond that, a show call that finds nothing ready makes the request.
 * Failed loads are logged and not retried on their own.
 */
#include "game/ads/google_ads.h"

#include "game/ads/ad_handler.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

using engine::admob::AdPosition;

engine::Ref<GoogleAds> GoogleAds::Instance;

void GoogleAds::reflect(engine::TypeBuilder<GoogleAds>& t) {
    t.field("appId", &GoogleAds::appId);
    t.field("bannerId", &GoogleAds::bannerId);
    t.field("intrestitialId", &GoogleAds::intrestitialId);
    t.field("rewardedId", &GoogleAds::rewardedId);
    t.field("testDeviceId", &GoogleAds::testDeviceId);
    t.op("RequestBanner", &GoogleAds::request_top_banner);
    t.op("HideBanner", &GoogleAds::HideBanner);
    t.op("RequestInterstitial", &GoogleAds::RequestInterstitial);
    t.op("RequestRewardedVideoAds", &GoogleAds::RequestRewardedVideoAds);
    t.op("ShowInterstitial", &GoogleAds::ShowInterstitial);
    t.op("ShowRewardedAd", &GoogleAds::ShowRewardedAd);
}

void GoogleAds::log(const std::string& line) const { world().log().write(line); }

void GoogleAds::awake() {
    // A later adapter leaves a live first one in place, so callers going through Instance keep
    // reaching the same ads.
    if (!Instance) Instance = this;
}

void GoogleAds::start() {
    // The SDK is initialised before any request is made. No banner is requested here, even with
    // bannerId set; that waits for RequestBanner.
    engine::admob::initialize(world(), appId);
    if (!intrestitialId.empty()) RequestInterstitial();
    if (!rewardedId.empty()) RequestRewardedVideoAds();
}

// All three kinds of ad share this request. Its targeting values are constants, the same for every
// player, and only the test device comes from the settings.
engine::admob::AdRequest GoogleAds::CreateAdRequest() const {
    return engine::admob::AdRequestBuilder()
        .add_test_device(testDeviceId)
        .add_keyword("game")
        .set_gender(engine::admob::Gender::Male)
        .set_birthday(1985, 1, 1)
        .tag_for_child_directed_treatment(false)
        .add_extra("color_bg", "9B30FF")
        .build();
}

// The position is given to the view when it is built, so moving the banner means requesting a new
// one. The old view is destroyed first, before its pointer is overwritten.
void GoogleAds::RequestBanner(AdPosition pos) {
    if (bannerView) bannerView->destroy();
    bannerView = std::make_unique<engine::admob::BannerView>(world(), bannerId, engine::admob::AdSize::SmartBanner, pos);
    bannerView->on_loaded = ad_handler(this, &GoogleAds::HandleAdLoaded);
    bannerView->on_failed_to_load = ad_handler(this, &GoogleAds::HandleAdFailedToLoad);
    bannerView->on_opening = ad_handler(this, &GoogleAds::HandleAdOpened);
    bannerView->on_closed = ad_handler(this, &GoogleAds::HandleAdClosed);
    bannerView->on_leaving_application = ad_handler(this, &GoogleAds::HandleAdLeftApplication);
    bannerView->load_ad(CreateAdRequest());
}

void GoogleAds::HideBanner() {
    // The destroyed view stays in bannerView and is not loaded again here; bringing a banner back
    // takes RequestBanner, which builds another.
    if (bannerView) bannerView->destroy();
}

// Any interstitial held is given up, even a loaded one, so ShowInterstitial comes here only after
// finding none ready.
void GoogleAds::RequestInterstitial() {
    if (interstitial) interstitial->destroy();
    interstitial = std::make_unique<engine::admob::InterstitialAd>(world(), intrestitialId);
    interstitial->on_loaded = ad_handler(this, &GoogleAds::HandleInterstitialLoaded);
    interstitial->on_failed_to_load = ad_handler(this, &GoogleAds::HandleInterstitialFailedToLoad);
    interstitial->on_opening = ad_handler(this, &GoogleAds::HandleInterstitialOpened);
    interstitial->on_closed = ad_handler(this, &GoogleAds::HandleInterstitialClosed);
    interstitial->on_leaving_application = ad_handler(this, &GoogleAds::HandleInterstitialLeftApplication);
    // Loading comes last because a request can fail at once, as with an empty unit; with the
    // handlers attached later, that failure would go unlogged.
    interstitial->load_ad(CreateAdRequest());
}

// The previous rewarded ad is dropped without a destroy step, as the network's own object is.
void GoogleAds::RequestRewardedVideoAds() {
    // The new object is built before the assignment frees the old one, so a loaded rewarded ad is
    // lost if this runs before it is shown.
    rewardedAd = std::make_unique<engine::admob::RewardedAd>(world(), rewardedId);
    rewardedAd->on_loaded = ad_handler(this, &GoogleAds::HandleRewardedAdLoaded);
    rewardedAd->on_failed_to_load = ad_handler(this, &GoogleAds::HandleRewardedAdFailedToLoad);
    rewardedAd->on_opening = ad_handler(this, &GoogleAds::HandleRewardedAdOpening);
    rewardedAd->on_failed_to_show = ad_handler(this, &GoogleAds::HandleRewardedAdFailedToShow);
    rewardedAd->on_earned_reward = ad_handler(this, &GoogleAds::HandleUserEarnedReward);
    rewardedAd->on_closed = ad_handler(this, &GoogleAds::HandleRewardedAdClosed);
    rewardedAd->load_ad(CreateAdRequest());
}

// With no interstitial ever made (its identifier empty) the show is a not-ready one: it logs and
// requests, which fails at once for the empty unit; nothing dereferences a missing object.
void GoogleAds::ShowInterstitial() {
    // The null test must come first: until a request has been made there is no object to ask.
    if (interstitial && interstitial->is_loaded()) {
        interstitial->show();
        return;
    }
    log("Interstitial is not ready yet");
    RequestInterstitial();
}

// The request made on the not-ready path does not show its ad when it arrives; the player has to
// ask again. For example, a first call with nothing loaded logs and requests, and a second call
// after the load shows the ad.
void GoogleAds::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->is_loaded()) {
        rewardedAd->show();
        return;
    }
    log("Rewarded ad is not ready yet");
    RequestRewardedVideoAds();
}

void GoogleAds::HandleAdLoaded() { log("HandleAdLoaded event received"); }
void GoogleAds::HandleAdFailedToLoad(const std::string& message) {
    // The logged name differs from the method's, so search the log for this text and not for
    // HandleAdFailedToLoad.
    log("HandleFailedToReceiveAd event received with message: " + message);
}
void GoogleAds::HandleAdOpened() { log("HandleAdOpened event received"); }
void GoogleAds::HandleAdClosed() { log("HandleAdClosed event received"); }
void GoogleAds::HandleAdLeftApplication() { log("HandleAdLeftApplication event received"); }

void GoogleAds::HandleInterstitialLoaded() { log("HandleInterstitialLoaded event received"); }
// Only logs: requesting again from here would loop for a unit that fails at once.
void GoogleAds::HandleInterstitialFailedToLoad(const std::string& message) {
    log("HandleInterstitialFailedToLoad event received with message: " + message);
}
void GoogleAds::HandleInterstitialOpened() { log("HandleInterstitialOpened event received"); }
void GoogleAds::HandleInterstitialClosed() {
    log("HandleInterstitialClosed event received");
    // Preloads the next ad while the game goes on, so admob_ready in AdManager can be true again
    // by the next ad break.
    RequestInterstitial();
}
void GoogleAds::HandleInterstitialLeftApplication() { log("HandleInterstitialLeftApplication event received"); }

void GoogleAds::HandleRewardedAdLoaded() { log("HandleRewardedAdLoaded event received"); }
void GoogleAds::HandleRewardedAdFailedToLoad(const std::string& message) {
    log("HandleRewardedAdFailedToLoad event received with message: " + message);
}
void GoogleAds::HandleRewardedAdOpening() { log("HandleRewardedAdOpening event received"); }
void GoogleAds::HandleRewardedAdFailedToShow(const std::string& message) {
    log("HandleRewardedAdFailedToShow event received with message: " + message);
}
// Closing requests nothing, unlike the interstitial. If the player leaves before earning the
// reward, no replacement is requested until a later ShowRewardedAd finds none ready or the request
// operation is run.
void GoogleAds::HandleRewardedAdClosed() { log("HandleRewardedAdClosed event received"); }
// Gives the player nothing itself; its one effect is to replace the used ad with a fresh request.
void GoogleAds::HandleUserEarnedReward() { RequestRewardedVideoAds(); }
