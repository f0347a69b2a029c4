// NativeAdLoader: keeps one AdMob native ad ready for the native-ad panels. It loads at start-up,
// again at once after a failed load, and whenever a panel is hidden. It relies on the AdMob adapter
// having initialised the SDK. Leans on the simulated AdMob SDK of engine/ads_sdk.
#pragma once

#include <memory>
#include <string>

#include "engine/ads_sdk/admob.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class NativeAdLoader : public engine::Component {
    CONVOY_COMPONENT(NativeAdLoader)

public:
    static engine::Ref<NativeAdLoader> Instance;

    std::shared_ptr<engine::admob::UnifiedNativeAd> nativeAd;
    bool unifiedNativeAdLoaded = false;
    std::string nativeAdId;

    void start() override;
    void RequestNativeAd();
    void HandleUnifiedNativeAdLoaded(std::shared_ptr<engine::admob::UnifiedNativeAd> ad);
    void HandleNativeAdFailedToLoad(const std::string& message);

private:
    std::unique_ptr<engine::admob::AdLoader> m_loader;
};
