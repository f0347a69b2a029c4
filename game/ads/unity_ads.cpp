/*
 * Connects the game's show operations to the video network and records what the network reports
 * back. Start subscribes the component and then initialises the network, whose callbacks set the
 * readiness flags or write to the log. Showing does not read those flags; it asks the network at
 * that moment. The subscription lasts until on_destroy.
 */
#include "game/ads/unity_ads.h"

#include "engine/ads_sdk/video_ads.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

engine::Ref<UnityAds> UnityAds::Instance;

void UnityAds::reflect(engine::TypeBuilder<UnityAds>& t) {
    t.field("gameId", &UnityAds::gameId);
    t.field("testMode", &UnityAds::testMode);
    t.field("videoPlacement", &UnityAds::videoPlacement);
    t.field("RewardVideoPlacement", &UnityAds::RewardVideoPlacement);
    t.read_only("isloadedVideoAd", &UnityAds::isloadedVideoAd);
    t.read_only("isloadedRewardedVideoAd", &UnityAds::isloadedRewardedVideoAd);
    t.op("ShowVideoAd", &UnityAds::ShowVideoAd);
    t.op("ShowRewardedAd", &UnityAds::ShowRewardedAd);
}

void UnityAds::awake() {
    // The first component to wake stays the shared one; later ones still listen and work, but are
    // not reached through Instance.
    if (!Instance) Instance = this;
}

void UnityAds::start() {
    // Subscribing comes first so that reports made during initialisation are not missed.
    engine::video::add_listener(world(), *this);
    engine::video::initialize(world(), gameId, testMode);
}

// The network holds its listeners by address; one that has gone must not be told anything.
void UnityAds::on_destroy() { engine::video::remove_listener(world(), *this); }

void UnityAds::ShowVideoAd() {
    // The flag cannot stand in for this question, since it stays set after the ad has been shown.
    // When the placement is not ready the call does nothing.
    if (engine::video::is_ready(world(), videoPlacement)) engine::video::show(world(), videoPlacement);
}

void UnityAds::ShowRewardedAd() {
    if (engine::video::is_ready(world(), RewardVideoPlacement)) engine::video::show(world(), RewardVideoPlacement);
}

void UnityAds::on_ready(const std::string& placement) {
    // Any placement other than the rewarded one counts as the plain video, whatever its name.
    if (placement == RewardVideoPlacement) {
        isloadedRewardedVideoAd = true;
    } else {
        isloadedVideoAd = true;
    }
}

void UnityAds::on_error(const std::string& /*message*/) { world().log().write("OnUnityDidError"); }

void UnityAds::on_start(const std::string& /*placement*/) { world().log().write("OnunityAdDidStart"); }

void UnityAds::on_finish(const std::string& /*placement*/, engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Failed: world().log().write("Ad did not finish due to an error"); return;
        case engine::ShowResult::Skipped: world().log().write("Player skip the ad"); return;
        case engine::ShowResult::Finished: world().log().write("player is rewarded"); return;
    }
}
