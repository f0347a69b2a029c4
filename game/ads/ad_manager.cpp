#include "game/ads/ad_manager.h"

#include "engine/core/type_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

engine::Ref<AdManager> AdManager::Instance;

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
    if (Instance && Instance.get() != this) {
        world().destroy(game_object());
        return;
    }
    Instance = this;
    world().keep_across_scenes(game_object());
}

void AdManager::note(const char* operation) { world().log().write(std::string("AdManager.") + operation); }

void AdManager::Intrestitial_Facebook_First() { note("Intrestitial_Facebook_First"); }
void AdManager::Intrestitial_Google_First() { note("Intrestitial_Google_First"); }
void AdManager::Intrestitial_Unity_First() { note("Intrestitial_Unity_First"); }
void AdManager::Admob_Unity_FB() { note("Admob_Unity_FB"); }
void AdManager::Admob_FB() { note("Admob_FB"); }
void AdManager::FB_admob() { note("FB_admob"); }
void AdManager::FB_Unity() { note("FB_Unity"); }
void AdManager::Unity_FB() { note("Unity_FB"); }
void AdManager::RewardedVideo() { note("RewardedVideo"); }
void AdManager::Google_Show_Banner() { note("Google_Show_Banner"); }
void AdManager::Google_Hide_Banner() { note("Google_Hide_Banner"); }
void AdManager::Google_Show_Intrestitial() { note("Google_Show_Intrestitial"); }
void AdManager::Google_Show_RewardedAd() { note("Google_Show_RewardedAd"); }
void AdManager::FB_Show_Banner() { note("FB_Show_Banner"); }
void AdManager::FB_Hide_Banner() { note("FB_Hide_Banner"); }
void AdManager::FB_Show_Intrestitial() { note("FB_Show_Intrestitial"); }
void AdManager::Unity_VideoAd() { note("Unity_VideoAd"); }
