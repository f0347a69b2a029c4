/*
 * Keeps one shared native ad loaded and flags its arrival for whichever panel polls for it. A
 * request builds a loader, and its callbacks either store the ad and raise unifiedNativeAdLoaded
 * or log the failure and request again. The reader lowers the flag; nothing here does.
 */
#include "game/ads/native_ad_loader.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/ads/ad_handler.h"

engine::Ref<NativeAdLoader> NativeAdLoader::Instance;

void NativeAdLoader::reflect(engine::TypeBuilder<NativeAdLoader>& t) {
    t.field("nativeAdId", &NativeAdLoader::nativeAdId);
    t.read_only("unifiedNativeAdLoaded", &NativeAdLoader::unifiedNativeAdLoaded);
    t.op("RequestNativeAd", &NativeAdLoader::RequestNativeAd);
}

void NativeAdLoader::start() {
    // The latest component to start becomes the shared one, even if another was there before.
    Instance = this;
    RequestNativeAd();
}

// Each request is a new loader with an empty request; one still waiting is dropped with it.
void NativeAdLoader::RequestNativeAd() {
    m_loader = std::make_unique<engine::admob::AdLoader>(world(), nativeAdId);
    // Both handlers are attached before load_ad, so no result can arrive unheard.
    m_loader->on_unified_native_ad_loaded = ad_handler(this, &NativeAdLoader::HandleUnifiedNativeAdLoaded);
    m_loader->on_failed_to_load = ad_handler(this, &NativeAdLoader::HandleNativeAdFailedToLoad);
    m_loader->load_ad(engine::admob::AdRequest{});
}

void NativeAdLoader::HandleUnifiedNativeAdLoaded(std::shared_ptr<engine::admob::UnifiedNativeAd> ad) {
    world().log().write("Unified Native Ad Loaded");
    nativeAd = std::move(ad);
    unifiedNativeAdLoaded = true;
}

void NativeAdLoader::HandleNativeAdFailedToLoad(const std::string& message) {
    world().log().write("Native ad failed to load: " + message);
    RequestNativeAd();
}
