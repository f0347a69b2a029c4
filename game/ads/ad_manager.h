// AdManager: the one entry point through which the game asks for advertising. It lives on an
// object that survives scene changes; a copy that a later scene brings along removes itself.
// Until the network adapters exist, each operation only writes a log line naming itself.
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
    void note(const char* operation);
};
