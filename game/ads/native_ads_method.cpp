/*
 * Runs a self-contained native-ad panel, from loading the ad to showing and hiding it. A
 * successful load stores the ad, raises a flag and reveals the show button; the next update lowers
 * the flag and binds the ad. ShowNativeADs then swaps the show button for the panel and hide
 * button, and HideNativeAds clears all three and requests another ad.
 */
#include "game/ads/native_ads_method.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/ad_handler.h"

void NativeAdsMethod::reflect(engine::TypeBuilder<NativeAdsMethod>& t) {
    reflect_views(t);
    t.field("nativeAdMainObject", &NativeAdsMethod::nativeAdMainObject);
    t.field("showNativeAds", &NativeAdsMethod::showNativeAds);
    t.field("hideNativeAds", &NativeAdsMethod::hideNativeAds);
    t.read_only("unifiedNativeAdLoaded", &NativeAdsMethod::unifiedNativeAdLoaded);
    t.op("ShowNativeADs", &NativeAdsMethod::ShowNativeADs);
    t.op("HideNativeAds", &NativeAdsMethod::HideNativeAds);
    t.op("RequestNativeAd", &NativeAdsMethod::RequestNativeAd);
}

void NativeAdsMethod::start() {
    // The SDK is initialised before the first request, so this panel does not wait for another
    // adapter to do it.
    engine::admob::initialize(world(), kAppId);
    RequestNativeAd();
}

void NativeAdsMethod::RequestNativeAd() {
    m_loader = std::make_unique<engine::admob::AdLoader>(world(), kNativeAdId);
    m_loader->on_unified_native_ad_loaded = ad_handler(this, &NativeAdsMethod::HandleUnifiedNativeAdLoaded);
    m_loader->on_failed_to_load = ad_handler(this, &NativeAdsMethod::HandleNativeAdFailedToLoad);
    m_loader->load_ad(engine::admob::AdRequest{});
}

void NativeAdsMethod::HandleUnifiedNativeAdLoaded(std::shared_ptr<engine::admob::UnifiedNativeAd> ad) {
    world().log().write("Unified Native Ad Loaded");
    nativeAd = std::move(ad);
    unifiedNativeAdLoaded = true;
    if (showNativeAds) showNativeAds->set_active(true);
}

void NativeAdsMethod::HandleNativeAdFailedToLoad(const std::string& message) {
    world().log().write("Native ad failed to load: " + message);
}

void NativeAdsMethod::update() {
    if (!unifiedNativeAdLoaded) return;
    unifiedNativeAdLoaded = false;
    // Passing true also gives the logo, icon, headline and body colliders when the ad has them.
    if (nativeAd) bind(nativeAd, true);
}

void NativeAdsMethod::ShowNativeADs() {
    if (nativeAdMainObject) nativeAdMainObject->set_active(true);
    if (showNativeAds) showNativeAds->set_active(false);
    if (hideNativeAds) hideNativeAds->set_active(true);
}

void NativeAdsMethod::HideNativeAds() {
    // The show button is hidden too, and returns only when the next load succeeds, so it is not
    // offered while that request is pending.
    for (engine::GameObject* o : {nativeAdMainObject.get(), showNativeAds.get(), hideNativeAds.get()}) {
        if (o) o->set_active(false);
    }
    RequestNativeAd();
}
