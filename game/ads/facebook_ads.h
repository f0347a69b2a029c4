// FacebookAds: the adapter for the Audience Network. It initialises the SDK, keeps one banner view
// (loaded hidden, shown on request, re-placed when the screen turns) and one interstitial, and
// reloads them at fixed moments. Leans on the simulated Audience Network SDK of engine/ads_sdk.
#pragma once

#include <memory>
#include <string>

#include "engine/ads_sdk/audience_network.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

enum class ScreenOrientation { Unknown, Portrait, Landscape };

class FacebookAds : public engine::Component {
    CONVOY_COMPONENT(FacebookAds)

public:
    static engine::Ref<FacebookAds> Instance;

    std::string FB_BannerID;
    std::unique_ptr<engine::audience::AdView> adView;
    engine::audience::AdPosition currentAdViewPosition = engine::audience::AdPosition::Custom;
    ScreenOrientation currentScreenOrientation = ScreenOrientation::Unknown;
    bool isBannerloaded = false;
    std::string FB_IntrestitialID;
    std::unique_ptr<engine::audience::InterstitialAd> interstitialAd;
    bool isLoadedIntrestitial = false;
    bool didClose = false;

    void awake() override;
    void start() override;
    // Watches the screen's size: a change of it is when the orientation handler runs.
    void update() override;

    void ShowBanner(engine::audience::AdPosition position);
    void HideBanner();
    void ShowInterstitial();
    void LoadBanner();
    void RequestIntrestitial();
    void SetAdViewPosition(engine::audience::AdPosition adPosition);
    // The screen rectangle changed size (the engine's notice, which update() raises).
    void OnRectTransformDimensionsChange();

private:
    void log(const std::string& line) const;
    ScreenOrientation screen_orientation() const;
    void show_top_banner() { ShowBanner(engine::audience::AdPosition::Top); }
    void InterstitialLoaded();
    void InterstitialFailed(const std::string& error);
    void InterstitialImpression();
    void InterstitialClicked();
    void InterstitialClosed();
    void InterstitialActivityDestroyed();
    void BannerLoaded();
    void BannerFailed(const std::string& error);

    double m_screen_width = 0;
    double m_screen_height = 0;
};
