/*
 * Adds the ad components to the engine's type registry; AdManager and Ad_Manager are separate
 * classes, the first choosing ads and the second opening promotion links, so both need their line.
 */
#include "game/ads/ads_types.h"

#include "engine/core/type_registry.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ad_manager_promotions.h"
#include "game/ads/facebook_ads.h"
#include "game/ads/google_ads.h"
#include "game/ads/hide_show_native.h"
#include "game/ads/native_ad_loader.h"
#include "game/ads/native_ad_show.h"
#include "game/ads/native_ads_method.h"
#include "game/ads/unity_ads.h"

void register_ads_types(engine::TypeRegistry& types) {
    types.add<AdManager>();
    types.add<GoogleAds>();
    types.add<FacebookAds>();
    types.add<UnityAds>();
    types.add<NativeAdLoader>();
    types.add<NativeAdShow>();
    types.add<NativeAdsMethod>();
    types.add<hideShowNative>();
    types.add<Ad_Manager>();
}
