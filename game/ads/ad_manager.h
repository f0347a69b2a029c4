// AdManager: the one entry point through which the game asks for advertising. Each operation asks
// the three network adapters in its fixed order (spelled by its name) and shows the first ready
// ad. It lives on an object that survives scene changes, with the adapters beside it; a copy that
// a later scene brings along removes itself. Leans on GoogleAds, FacebookAds and UnityAds.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class AdManager : public engine::Component {
    CONVOY_COMPONENT(AdManager)

public:
    // The single live instance; empty before the first one wakes and after it is destroyed.
    static engine::Ref<AdManager> Instance;

    void awake() override;

    void Intrestitial_Facebook_First();
    void Intrestitial_Google_First();
    void Intrestitial_Unity_First();
    void Admob_Unity_FB();
    void Admob_FB();
    void FB_admob();
    void FB_Unity();
    void Unity_FB();
    void RewardedVideo();
    void Google_Show_Banner();
    void Google_Hide_Banner();
    void Google_Show_Intrestitial();
    void Google_Show_RewardedAd();
    void FB_Show_Banner();
    void FB_Hide_Banner();
    void FB_Show_Intrestitial();
    void Unity_VideoAd();

private:
    // The adapters' readiness as the orders test it; an adapter that is missing is not ready.
    static bool admob_ready();
    static bool audience_ready();
    static bool video_ready();
    static bool rewarded_video_ready();
    // The adapters' show operations; a missing adapter shows nothing.
    static void google_interstitial();
    static void google_rewarded();
    static void facebook_interstitial();
    static void unity_video();
    static void unity_rewarded();
};
