// UnityAds: the adapter for the video ad network. It listens to the network (ready, error, start,
// finish), initialises it, and shows the video placement in place of an interstitial or the
// rewarded placement when the network has it ready. The two readiness flags, once set, stay set.
// Leans on the simulated video network of engine/ads_sdk.
#pragma once

#include <string>

#include "engine/ads_sdk/video_listener.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class UnityAds : public engine::Component, public engine::VideoListener {
    CONVOY_COMPONENT(UnityAds)

public:
    static engine::Ref<UnityAds> Instance;

    std::string gameId;
    bool testMode = true;
    std::string videoPlacement;
    std::string RewardVideoPlacement;
    bool isloadedVideoAd = false;
    bool isloadedRewardedVideoAd = false;

    void awake() override;
    void start() override;
    void on_destroy() override;

    void ShowVideoAd();
    void ShowRewardedAd();

    void on_ready(const std::string& placement) override;
    void on_error(const std::string& message) override;
    void on_start(const std::string& placement) override;
    void on_finish(const std::string& placement, engine::ShowResult result) override;
};
