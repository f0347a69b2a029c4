/*
 * Polls the shared loader every frame and lowers its flag before binding, so one loaded ad is
 * bound once. Disabling the panel starts the next request.
 */
#include "game/ads/native_ad_show.h"

#include "game/ads/native_ad_loader.h"

void NativeAdShow::reflect(engine::TypeBuilder<NativeAdShow>& t) { reflect_views(t); }

void NativeAdShow::update() {
    NativeAdLoader* loader = NativeAdLoader::Instance.get();
    if (!loader || !loader->unifiedNativeAdLoaded) return;
    loader->unifiedNativeAdLoaded = false;
    if (loader->nativeAd) bind(loader->nativeAd, false);
}

void NativeAdShow::on_disable() {
    if (NativeAdLoader* loader = NativeAdLoader::Instance.get()) loader->RequestNativeAd();
}
