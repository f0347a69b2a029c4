/*
 * Turns moments of a level visit into groups of AdManager calls. Each function looks the singleton
 * up afresh, so it may come or go between calls.
 */
#include "game/level_play/level_ads.h"

#include "game/ads/ad_manager.h"

void LevelAds::leaving() {
    if (AdManager* a = AdManager::Instance.get()) {
        a->Admob_Unity_FB();
        a->Google_Hide_Banner();
    }
}

void LevelAds::outcome(bool& due) {
    if (!due) return;
    if (AdManager* a = AdManager::Instance.get()) {
        a->Unity_FB();
        a->Google_Show_Banner();
    }
    // Spent even when there is no AdManager, so one appearing later in the visit shows no late
    // outcome ad.
    due = false;
}

void LevelAds::paused() {
    if (AdManager* a = AdManager::Instance.get()) {
        a->FB_admob();
        a->Google_Show_Banner();
    }
}

void LevelAds::hide_banner() {
    if (AdManager* a = AdManager::Instance.get()) a->Google_Hide_Banner();
}
