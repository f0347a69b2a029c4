/*
 * Keeps the video network's state in the world's AdNetworks sdk record, so these functions hold
 * none of their own and do nothing, or answer false, when the world has no AdNetworks. A placement
 * goes round a loop: cache requests a creative and marks it ready, show takes the mark away and
 * puts up an overlay, and the overlay's closed hook reports the result and calls cache again.
 * Listeners hear of each step through tell. Loading starts from initialize, so listeners should be
 * added before it to hear the first results.
 */
#include "engine/ads_sdk/video_ads.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/ads_sdk/ad_networks.h"
#include "engine/core/world.h"

namespace engine {
namespace video {
namespace {

// Seconds of a skippable video before its skip control is offered.
constexpr double kSkipAfter = 5;

AdNetworks* networks_of(const World& world) { return AdNetworks::of(world); }

// Tells every listener still registered when the call comes.
void tell(AdNetworks& n, const std::function<void(VideoListener&)>& fn) {
    // A copy, because a callback may add or remove listeners and so change the list being walked.
    const std::vector<VideoListener*> listeners = n.sdk().video_listeners;
    for (VideoListener* l : listeners) {
        const auto& now = n.sdk().video_listeners;
        // Only the pointer is compared before the call, so a listener removed by an earlier
        // callback in this round is never touched.
        if (std::find(now.begin(), now.end(), l) != now.end()) fn(*l);
    }
}

void cache(AdNetworks& n, const std::string& placement) {
    n.request(AdNetwork::Video, n.sdk().video_alive, [&n, placement](const AdCreative* creative, const std::string& failure) {
        if (!creative) {
            tell(n, [&](VideoListener& l) { l.on_error(failure); });
            return;
        }
        auto& ready = n.sdk().video_ready;
        // A placement cached twice is listed once, so the single erase in show is enough to make
        // it not ready.
        if (std::find(ready.begin(), ready.end(), placement) == ready.end()) ready.push_back(placement);
        n.sdk().video_creatives[placement] = *creative;
        tell(n, [&](VideoListener& l) { l.on_ready(placement); });
    });
}

// An empty identifier fails too, since all_of alone would accept it.
bool digits_only(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

// The list borrows the pointer, so a listener must be removed before it is destroyed. Adding one
// twice has no further effect.
void add_listener(World& world, VideoListener& listener) {
    AdNetworks* n = networks_of(world);
    if (!n) return;
    auto& list = n->sdk().video_listeners;
    if (std::find(list.begin(), list.end(), &listener) == list.end()) list.push_back(&listener);
}

void remove_listener(World& world, VideoListener& listener) {
    AdNetworks* n = networks_of(world);
    if (!n) return;
    auto& list = n->sdk().video_listeners;
    list.erase(std::remove(list.begin(), list.end(), &listener), list.end());
}

void initialize(World& world, const std::string& game_id, bool test_mode) {
    AdNetworks* n = networks_of(world);
    if (!n || n->sdk().video_initialized) return;
    n->sdk().video_game_id = game_id;
    n->sdk().video_test_mode = test_mode;
    if (!digits_only(game_id)) {
        // video_initialized stays false on this path, so a later call with a valid identifier
        // still goes through.
        n->post(n->sdk().video_alive, n->latency(AdNetwork::Video), [n] {
            tell(*n, [](VideoListener& l) { l.on_error("Invalid game identifier"); });
        });
        return;
    }
    n->sdk().video_initialized = true;
    for (const std::string& p : n->stock(AdNetwork::Video).placements) cache(*n, p);
}

bool is_initialized(const World& world) {
    const AdNetworks* n = networks_of(world);
    return n && n->sdk().video_initialized;
}

bool is_ready(const World& world, const std::string& placement) {
    const AdNetworks* n = networks_of(world);
    if (!n) return false;
    const auto& ready = n->sdk().video_ready;
    return std::find(ready.begin(), ready.end(), placement) != ready.end();
}

bool rewarded_placement(const std::string& placement) {
    std::string lower;
    // Case is ignored, so "rewardedVideo" and "Level_Rewarded" both count. The unsigned char
    // matters: tolower is undefined for negative char values.
    for (unsigned char c : placement) lower.push_back(static_cast<char>(std::tolower(c)));
    return lower.find("rewarded") != std::string::npos;
}

void show(World& world, const std::string& placement) {
    AdNetworks* n = networks_of(world);
    if (!n) return;
    const std::weak_ptr<void> alive = n->sdk().video_alive;
    auto& ready = n->sdk().video_ready;
    auto it = std::find(ready.begin(), ready.end(), placement);
    // Not cached, or the network fails to play it now: the show ends at once as failed.
    if (it == ready.end() || n->mode(AdNetwork::Video) == FillMode::Fail) {
        n->post(alive, 0, [n, placement] { tell(*n, [&](VideoListener& l) { l.on_finish(placement, ShowResult::Failed); }); });
        return;
    }
    // Not ready from here on: a second show before the next cache finishes as failed. The failing
    // path above leaves the mark in place.
    ready.erase(it);
    AdOverlay o;
    o.network = AdNetwork::Video;
    const bool rewarded = rewarded_placement(placement);
    o.kind = rewarded ? OverlayKind::RewardedVideo : OverlayKind::Video;
    o.creative = n->sdk().video_creatives[placement];
    // A rewarded video of 30 seconds can be closed after 30, any other after kSkipAfter.
    o.close_after = rewarded ? o.creative.video_seconds : kSkipAfter;
    AdNetworks::OverlayHooks hooks;
    hooks.closed = [n, placement](bool ended) {
        // The result is told before the new request, so on_finish comes ahead of the next
        // on_ready.
        tell(*n, [&](VideoListener& l) { l.on_finish(placement, ended ? ShowResult::Finished : ShowResult::Skipped); });
        cache(*n, placement);
    };
    n->show(std::move(o), alive, std::move(hooks));
    n->post(alive, 0, [n, placement] { tell(*n, [&](VideoListener& l) { l.on_start(placement); }); });
}

}  // namespace video
}  // namespace engine
