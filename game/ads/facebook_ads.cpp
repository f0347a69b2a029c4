/*
 * Carries one banner and one interstitial through load, show and reload. SDK events arrive through
 * ad_handler and are recorded in flags, which the show calls read to decide between showing and
 * loading. A show call that finds nothing loaded only starts a load, and the ad then waits for
 * another call. Hiding the banner or closing the interstitial requests the replacement straight
 * away.
 */
#include "game/ads/facebook_ads.h"

#include "engine/ads_sdk/ad_networks.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/ads/ad_handler.h"

using engine::audience::AdPosition;

engine::Ref<FacebookAds> FacebookAds::Instance;

void FacebookAds::reflect(engine::TypeBuilder<FacebookAds>& t) {
    t.field("FB_BannerID", &FacebookAds::FB_BannerID);
    // The state flags are exposed read-only because the SDK's events and the show calls drive
    // them; only the identifiers are settings.
    t.read_only("isBannerloaded", &FacebookAds::isBannerloaded);
    t.field("FB_IntrestitialID", &FacebookAds::FB_IntrestitialID);
    t.read_only("isLoadedIntrestitial", &FacebookAds::isLoadedIntrestitial);
    t.read_only("didClose", &FacebookAds::didClose);
    // The operation goes through a wrapper because ShowBanner needs a position; run by name, it
    // asks for the top.
    t.op("ShowBanner", &FacebookAds::show_top_banner);
    t.op("HideBanner", &FacebookAds::HideBanner);
    t.op("ShowInterstitial", &FacebookAds::ShowInterstitial);
    t.op("LoadBanner", &FacebookAds::LoadBanner);
    t.op("RequestIntrestitial", &FacebookAds::RequestIntrestitial);
}

void FacebookAds::log(const std::string& line) const { world().log().write(line); }

void FacebookAds::awake() {
    // The first adapter to wake keeps the role while it lives; a later one does not replace it.
    if (!Instance) Instance = this;
}

void FacebookAds::start() {
    // If the SDK was already initialised for this world, the initial loads are skipped too, and
    // this component loads its ads only when a show or load operation asks for them.
    if (engine::audience::is_initialized(world())) return;
    engine::audience::initialize(world());
    if (!FB_BannerID.empty()) LoadBanner();
    if (!FB_IntrestitialID.empty()) RequestIntrestitial();
}

ScreenOrientation FacebookAds::screen_orientation() const {
    const engine::AdNetworks* n = engine::AdNetworks::of(world());
    if (!n) return ScreenOrientation::Unknown;
    return n->portrait() ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

void FacebookAds::update() {
    const engine::AdNetworks* n = engine::AdNetworks::of(world());
    if (!n) return;
    // Zero by zero means no size has been read yet. The first reading, say 1080 by 1920, is only
    // stored; a later 1920 by 1080 differs from it and raises the handler.
    const bool first = m_screen_width == 0 && m_screen_height == 0;
    const bool changed = n->screen_width() != m_screen_width || n->screen_height() != m_screen_height;
    m_screen_width = n->screen_width();
    m_screen_height = n->screen_height();
    if (changed && !first) OnRectTransformDimensionsChange();
}

void FacebookAds::LoadBanner() {
    if (adView) adView->dispose();
    adView = std::make_unique<engine::audience::AdView>(world(), FB_BannerID, engine::audience::AdSize::BannerHeight50);
    adView->register_with(game_object());
    currentAdViewPosition = AdPosition::Custom;
    // Handlers are attached before load_ad, so an answer that comes at once still finds them.
    adView->on_loaded = ad_handler(this, &FacebookAds::BannerLoaded);
    adView->on_failed = ad_handler(this, &FacebookAds::BannerFailed);
    adView->load_ad();
}

void FacebookAds::BannerLoaded() {
    // Records the orientation at load time as the baseline that later size changes are compared
    // with.
    currentScreenOrientation = screen_orientation();
    isBannerloaded = true;
}

void FacebookAds::BannerFailed(const std::string& /*error*/) { isBannerloaded = false; }

// When nothing is loaded the position is not remembered: the load completes hidden, and the caller
// has to ask again.
void FacebookAds::ShowBanner(AdPosition position) {
    if (isBannerloaded) {
        if (adView) adView->show(position);
        return;
    }
    LoadBanner();
}

void FacebookAds::HideBanner() {
    if (adView) adView->dispose();
    log("AdViewTest was destroyed!");
    // Lowered before the new load, so that ShowBanner does not try to show a view still loading
    // and a quick success is not overwritten.
    isBannerloaded = false;
    LoadBanner();
}

void FacebookAds::OnRectTransformDimensionsChange() {
    if (!adView) return;
    const ScreenOrientation now = screen_orientation();
    // A size change that keeps the orientation, such as 1080 by 1920 becoming 1080 by 1800, leaves
    // the banner where it is.
    if (now == currentScreenOrientation) return;
    SetAdViewPosition(currentAdViewPosition);
    currentScreenOrientation = now;
}

// Placing the banner also shows it, and the position is recorded so the next turn of the screen
// can apply it again. Custom stands for the fixed point 0, 100.
void FacebookAds::SetAdViewPosition(AdPosition adPosition) {
    if (!adView) return;
    switch (adPosition) {
        case AdPosition::Custom:
            adView->show(0, 100);
            currentAdViewPosition = AdPosition::Custom;
            return;
        case AdPosition::Top:
            adView->show(AdPosition::Top);
            currentAdViewPosition = AdPosition::Top;
            return;
        case AdPosition::Bottom:
            adView->show(AdPosition::Bottom);
            currentAdViewPosition = AdPosition::Bottom;
            return;
    }
}

// A replaced interstitial that was never shown is dropped with its object (the network's own
// would be left to its garbage collector); its pending answer goes with it.
void FacebookAds::RequestIntrestitial() {
    interstitialAd = std::make_unique<engine::audience::InterstitialAd>(world(), FB_IntrestitialID);
    interstitialAd->register_with(game_object());
    interstitialAd->on_loaded = ad_handler(this, &FacebookAds::InterstitialLoaded);
    interstitialAd->on_failed = ad_handler(this, &FacebookAds::InterstitialFailed);
    interstitialAd->on_impression = ad_handler(this, &FacebookAds::InterstitialImpression);
    interstitialAd->on_click = ad_handler(this, &FacebookAds::InterstitialClicked);
    interstitialAd->on_close = ad_handler(this, &FacebookAds::InterstitialClosed);
    interstitialAd->on_activity_destroyed = ad_handler(this, &FacebookAds::InterstitialActivityDestroyed);
    interstitialAd->load_ad();
}

void FacebookAds::InterstitialLoaded() {
    log("Interstitial ad loaded.");
    isLoadedIntrestitial = true;
    // Reset for each loaded ad, so that InterstitialActivityDestroyed can tell whether this one
    // was closed.
    didClose = false;
}

// A failure is only logged; nothing retries until ShowInterstitial or RequestIntrestitial runs
// again.
void FacebookAds::InterstitialFailed(const std::string& error) { log("Interstitial ad failed to load with error: " + error); }

void FacebookAds::InterstitialImpression() { log("Interstitial ad logged impression."); }

void FacebookAds::InterstitialClicked() { log("Interstitial ad clicked."); }

void FacebookAds::InterstitialClosed() {
    log("Interstitial ad did close.");
    // Set before the disposal, so an activity-destroyed event that follows counts as a normal
    // ending and logs nothing.
    didClose = true;
    if (interstitialAd) interstitialAd->dispose();
    RequestIntrestitial();
}

void FacebookAds::InterstitialActivityDestroyed() {
    if (didClose) return;
    log("Interstitial activity destroyed without being closed first.");
    log("Game should resume.");
}

void FacebookAds::ShowInterstitial() {
    if (isLoadedIntrestitial) {
        if (interstitialAd) interstitialAd->show();
        // One load allows one show: until the next ad loads, a further call takes the request path
        // below.
        isLoadedIntrestitial = false;
        return;
    }
    RequestIntrestitial();
}
