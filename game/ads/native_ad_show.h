// NativeAdShow: binds the loader's native ad to its panel in the first frame after the ad has
// loaded (the first active panel takes it) and asks for a new ad when the panel is hidden.
// Leans on NativeAdLoader.
#pragma once

#include "game/ads/native_ad_views.h"

class NativeAdShow : public NativeAdViews {
    CONVOY_COMPONENT(NativeAdShow)

public:
    void update() override;
    void on_disable() override;
};
