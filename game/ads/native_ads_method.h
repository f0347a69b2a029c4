// NativeAdsMethod: a native-ad panel that loads its own ad with the network's test identifiers,
// binds it in the first frame after it loads, and drives its show button, hide button and panel.
// A failed load is not retried; hiding the panel starts the next load. Leans on the simulated
// AdMob SDK of engine/ads_sdk.
#pragma once

#include <memory>

#include "game/ads/native_ad_views.h"

class NativeAdsMethod : public NativeAdViews {
    CONVOY_COMPONENT(NativeAdsMethod)

public:
    engine::Ref<engine::GameObject> nativeAdMainObject;
    engine::Ref<engine::GameObject> showNativeAds;
    engine::Ref<engine::GameObject> hideNativeAds;

    // The network's published test identifiers, in AdMob's form.
    static constexpr const char* kAppId = "ca-app-pub-3940256099942544~3347511713";
    static constexpr const char* kNativeAdId = "ca-app-pub-3940256099942544/2247696110";

    void start() override;
    void update() override;
    void ShowNativeADs();
    void HideNativeAds();
    void RequestNativeAd();
    void HandleUnifiedNativeAdLoaded(std::shared_ptr<engine::admob::UnifiedNativeAd> ad);
    void HandleNativeAdFailedToLoad(const std::string& message);

private:
    std::shared_ptr<engine::admob::UnifiedNativeAd> nativeAd;
    bool unifiedNativeAdLoaded = false;
    std::unique_ptr<engine::admob::AdLoader> m_loader;
};
