/*
 * Turns an overlay and its enum values into the short text that scripts and the window show, with
 * describe() building on the two name functions.
 */
#include "engine/ads_sdk/ad_overlay.h"

#include <cmath>

namespace engine {

const char* network_name(AdNetwork network) {
    switch (network) {
        case AdNetwork::AdMob: return "admob";
        case AdNetwork::Audience: return "audience";
        case AdNetwork::Video: return "video";
    }
    return "?";
}

const char* overlay_kind_name(OverlayKind kind) {
    switch (kind) {
        case OverlayKind::Banner: return "banner";
        case OverlayKind::Interstitial: return "interstitial";
        case OverlayKind::Video: return "video";
        case OverlayKind::RewardedVideo: return "rewarded";
    }
    return "?";
}

std::string AdOverlay::describe() const {
    std::string line = std::to_string(id) + " " + network_name(network) + " " + overlay_kind_name(kind) + " \"" +
                       creative.headline + "\"";
    if (!full_screen()) return line + " at " + position;
    if (is_video() && !ended) {
        // Rounding up keeps a part second visible: a 15 s video shown for 12.2 s has 2.8 s left
        // and prints "plays 3s". Since wait is above zero where it is printed below, that count is
        // at least 1.
        line += " plays " + std::to_string(static_cast<int>(std::ceil(creative.video_seconds - shown_for))) + "s";
    }
    const double wait = countdown();
    if (wait > 0) return line + (is_video() ? " skip" : " close") + " in " + std::to_string(static_cast<int>(std::ceil(wait))) + "s";
    return line + (is_video() && !ended ? " skip" : " close");
}

}  // namespace engine
