/*
 * Picks which network adapter shows an ad by testing readiness in an order fixed per operation,
 * then hands over to that adapter's own show call. The adapters are looked up through their static
 * Instance references on every call, so one that is absent counts as not ready and is passed over.
 * Except in FB_admob, the last network of an order is called untested; the Google and Facebook
 * adapters answer such a call by requesting a new ad when none is loaded.
 */
#include "game/ads/ad_manager.h"

#include "engine/core/type_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ads/facebook_ads.h"
#include "game/ads/google_ads.h"
#include "game/ads/unity_ads.h"

engine::Ref<AdManager> AdManager::Instance;

// Each operation is registered under a string of its own, unusual spellings included, so renaming
// a method does not rename the operation and whatever refers to it by that string keeps working.
void AdManager::reflect(engine::TypeBuilder<AdManager>& t) {
    t.op("Intrestitial_Facebook_First", &AdManager::Intrestitial_Facebook_First);
    t.op("Intrestitial_Google_First", &AdManager::Intrestitial_Google_First);
    t.op("Intrestitial_Unity_First", &AdManager::Intrestitial_Unity_First);
    t.op("Admob_Unity_FB", &AdManager::Admob_Unity_FB);
    t.op("Admob_FB", &AdManager::Admob_FB);
    t.op("FB_admob", &AdManager::FB_admob);
    t.op("FB_Unity", &AdManager::FB_Unity);
    t.op("Unity_FB", &AdManager::Unity_FB);
    t.op("RewardedVideo", &AdManager::RewardedVideo);
    t.op("Google_Show_Banner", &AdManager::Google_Show_Banner);
    t.op("Google_Hide_Banner", &AdManager::Google_Hide_Banner);
    t.op("Google_Show_Intrestitial", &AdManager::Google_Show_Intrestitial);
    t.op("Google_Show_RewardedAd", &AdManager::Google_Show_RewardedAd);
    t.op("FB_Show_Banner", &AdManager::FB_Show_Banner);
    t.op("FB_Hide_Banner", &AdManager::FB_Hide_Banner);
    t.op("FB_Show_Intrestitial", &AdManager::FB_Show_Intrestitial);
    t.op("Unity_VideoAd", &AdManager::Unity_VideoAd);
}

void AdManager::awake() {
    // The same object waking again passes this test and simply claims the role once more; only a
    // different live instance makes this one a copy.
    if (Instance && Instance.get() != this) {
        // Hidden at once, so the copy's adapters never start loading before the object goes.
        game_object().set_active(false);
        // Returning before the assignment below leaves the first manager as Instance and keeps the
        // copy from being marked to survive scene changes.
        world().destroy(game_object());
        return;
    }
    Instance = this;
    world().keep_across_scenes(game_object());
}

// Asks the ad object itself, which is null until the adapter's first request, hence the test in
// the middle.
bool AdManager::admob_ready() {
    GoogleAds* g = GoogleAds::Instance.get();
    return g && g->interstitial && g->interstitial->is_loaded();
}
// Reads a flag that the adapter raises when a load succeeds and lowers when the ad is shown.
bool AdManager::audience_ready() {
    FacebookAds* f = FacebookAds::Instance.get();
    return f && f->isLoadedIntrestitial;
}
bool AdManager::video_ready() {
    UnityAds* u = UnityAds::Instance.get();
    return u && u->isloadedVideoAd;
}
// Only the Unity side has a rewarded test; RewardedVideo uses Google as its untested last choice.
bool AdManager::rewarded_video_ready() {
    UnityAds* u = UnityAds::Instance.get();
    return u && u->isloadedRewardedVideoAd;
}

void AdManager::google_interstitial() {
    if (GoogleAds* g = GoogleAds::Instance.get()) g->ShowInterstitial();
}
void AdManager::google_rewarded() {
    if (GoogleAds* g = GoogleAds::Instance.get()) g->ShowRewardedAd();
}
void AdManager::facebook_interstitial() {
    if (FacebookAds* f = FacebookAds::Instance.get()) f->ShowInterstitial();
}
void AdManager::unity_video() {
    if (UnityAds* u = UnityAds::Instance.get()) u->ShowVideoAd();
}
void AdManager::unity_rewarded() {
    if (UnityAds* u = UnityAds::Instance.get()) u->ShowRewardedAd();
}

// With Facebook not loaded and Google loaded, the first test fails, the second shows Google's ad
// and returns, and Unity is never asked. Each return is what limits a call to one ad.
void AdManager::Intrestitial_Facebook_First() {
    if (audience_ready()) return facebook_interstitial();
    if (admob_ready()) return google_interstitial();
    unity_video();
}

void AdManager::Intrestitial_Google_First() {
    if (admob_ready()) return google_interstitial();
    if (audience_ready()) return facebook_interstitial();
    unity_video();
}

// When neither video nor Facebook is ready, Google is called regardless: it shows its interstitial
// if loaded, otherwise it logs and requests one for a later call.
void AdManager::Intrestitial_Unity_First() {
    if (video_ready()) return unity_video();
    if (audience_ready()) return facebook_interstitial();
    google_interstitial();
}

void AdManager::Admob_Unity_FB() {
    if (admob_ready()) return google_interstitial();
    if (video_ready()) return unity_video();
    facebook_interstitial();
}

void AdManager::Admob_FB() {
    if (admob_ready()) return google_interstitial();
    facebook_interstitial();
}

// Both networks are tested here, so with neither ready the call does nothing and starts no
// request.
void AdManager::FB_admob() {
    if (audience_ready()) return facebook_interstitial();
    if (admob_ready()) google_interstitial();
}

void AdManager::FB_Unity() {
    if (audience_ready()) return facebook_interstitial();
    unity_video();
}

void AdManager::Unity_FB() {
    if (video_ready()) return unity_video();
    facebook_interstitial();
}

// If Unity has no rewarded video, Google either shows its rewarded ad or starts loading one; in
// the second case the player sees nothing from this call.
void AdManager::RewardedVideo() {
    if (rewarded_video_ready()) return unity_rewarded();
    google_rewarded();
}

// Every call builds a new banner view, since RequestBanner destroys the one before it.
// FB_Show_Banner differs: it shows the view already loaded.
void AdManager::Google_Show_Banner() {
    if (GoogleAds* g = GoogleAds::Instance.get()) g->RequestBanner(engine::admob::AdPosition::Top);
}
void AdManager::Google_Hide_Banner() {
    if (GoogleAds* g = GoogleAds::Instance.get()) g->HideBanner();
}
void AdManager::Google_Show_Intrestitial() { google_interstitial(); }
void AdManager::Google_Show_RewardedAd() { google_rewarded(); }
void AdManager::FB_Show_Banner() {
    if (FacebookAds* f = FacebookAds::Instance.get()) f->ShowBanner(engine::audience::AdPosition::Top);
}
void AdManager::FB_Hide_Banner() {
    if (FacebookAds* f = FacebookAds::Instance.get()) f->HideBanner();
}
void AdManager::FB_Show_Intrestitial() { facebook_interstitial(); }
void AdManager::Unity_VideoAd() { unity_video(); }
