// AdOverlay: an ad the simulated networks have on screen: a banner strip, or a full-screen
// interstitial or video with its close or skip control and countdown. Front ends draw these and
// scripts read and close them; the networks own them.
#pragma once

#include <string>
#include <utility>

#include "engine/ads_sdk/ad_inventory.h"

namespace engine {

enum class AdNetwork { AdMob, Audience, Video };
enum class OverlayKind { Banner, Interstitial, Video, RewardedVideo };

const char* network_name(AdNetwork network);
const char* overlay_kind_name(OverlayKind kind);

struct AdOverlay {
    int id = 0;
    AdNetwork network = AdNetwork::AdMob;
    OverlayKind kind = OverlayKind::Banner;
    AdCreative creative;
    // Banners: "top", "bottom" or "x,y" in the network's screen units.
    std::string position;
    // Real seconds on screen, and after how many the player may close (or skip) it.
    double shown_for = 0;
    double close_after = 0;
    // A video that has played to its end.
    bool ended = false;

    // What every network puts on screen: its name, the kind of ad, the creative, the close delay.
    static AdOverlay of(AdNetwork network, OverlayKind kind, AdCreative creative, double close_after = 0) {
        AdOverlay o;
        o.network = network;
        o.kind = kind;
        o.creative = std::move(creative);
        o.close_after = close_after;
        return o;
    }

    bool full_screen() const { return kind != OverlayKind::Banner; }
    bool is_video() const { return kind == OverlayKind::Video || kind == OverlayKind::RewardedVideo; }
    // Seconds until the close or skip control is offered (0: offered now).
    double countdown() const { return shown_for >= close_after ? 0 : close_after - shown_for; }
    bool closable() const { return !full_screen() || countdown() == 0; }
    // One line a script or the window shows: "3 admob interstitial "Headline" close in 2s".
    std::string describe() const;
};

}  // namespace engine
