// GoogleAds: the adapter for the AdMob network. It initialises the SDK, builds the one request
// every AdMob load uses, keeps one banner view, one interstitial and one rewarded ad, shows them on
// request and reloads them at fixed moments; what the network reports goes to the debug log.
// Leans on the simulated AdMob SDK of engine/ads_sdk.
#pragma once

#include <memory>
#include <string>

#include "engine/ads_sdk/admob.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class GoogleAds : public engine::Component {
    CONVOY_COMPONENT(GoogleAds)

public:
    static engine::Ref<GoogleAds> Instance;

    std::unique_ptr<engine::admob::BannerView> bannerView;
    std::unique_ptr<engine::admob::InterstitialAd> interstitial;
    std::unique_ptr<engine::admob::RewardedAd> rewardedAd;
    std::string appId;
    std::string bannerId;
    std::string intrestitialId;
    std::string rewardedId;
    // The test device every request names: 32 upper-case hexadecimal characters.
    std::string testDeviceId;

    void awake() override;
    void start() override;

    void RequestBanner(engine::admob::AdPosition pos);
    void HideBanner();
    void RequestInterstitial();
    void RequestRewardedVideoAds();
    void ShowInterstitial();
    void ShowRewardedAd();
    engine::admob::AdRequest CreateAdRequest() const;

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward();

private:
    void log(const std::string& line) const;
    // The reflected forms for scripts: the banner at the top, and what is loaded now.
    void request_top_banner() { RequestBanner(engine::admob::AdPosition::Top); }
};
