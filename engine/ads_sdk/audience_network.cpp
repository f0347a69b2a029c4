/*
 * Runs Audience Network placements over the shared ad networks, reusing the AdMob ad object for
 * tokens, loads and full-screen shows. A load stores a creative and marks the placement loaded,
 * but puts nothing on screen until show() is called. A banner can then be shown repeatedly from
 * one load, whereas an interstitial is used up by its show.
 */
#include "engine/ads_sdk/audience_network.h"

#include <cctype>

#include "engine/ads_sdk/ad_networks.h"
#include "engine/core/world.h"

namespace engine {
namespace audience {
namespace {

// Seconds before an Audience Network interstitial offers its close control.
constexpr double kInterstitialCloseAfter = 3;

bool digits(const std::string& s, std::size_t from, std::size_t to) {
    // An empty run is refused, so "_12" and "12_" are both malformed.
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

}  // namespace

bool is_initialized(const World& world) {
    const AdNetworks* n = AdNetworks::of(world);
    return n && n->sdk().audience_initialized;
}

void initialize(World& world) {
    // Without installed networks this does nothing, and is_initialized() stays false.
    if (AdNetworks* n = AdNetworks::of(world)) n->sdk().audience_initialized = true;
}

bool well_formed(const std::string& placement) {
    const std::size_t hash = placement.find('#');
    // For "TYPE#12_34" start is 5 and the underscore is at 7, so "12" and "34" are checked. The
    // text before '#' is not examined, and a second underscore fails as a non-digit.
    const std::size_t start = hash == std::string::npos ? 0 : hash + 1;
    const std::size_t underscore = placement.find('_', start);
    if (underscore == std::string::npos) return false;
    return digits(placement, start, underscore) && digits(placement, underscore + 1, placement.size());
}

const char* position_name(AdPosition position) {
    switch (position) {
        case AdPosition::Custom: return "custom";
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
    }
    return "?";
}

AdView::AdView(World& world, std::string placement, AdSize size) : PlacementAd(world, std::move(placement)), m_size(size) {}

AdView::~AdView() { end(); }

void PlacementAd::load_ad() {
    if (destroyed()) return;
    // Cleared at once, so an earlier creative cannot be shown while this load waits or after it
    // fails. A banner already on screen stays.
    m_loaded = false;
    answer_load(
        AdNetwork::Audience, well_formed(m_placement), "Invalid placement ID",
        [this](const std::string& failure) { admob::call(on_failed, failure); },
        [this](const AdCreative& creative) {
            m_creative = creative;
            m_loaded = true;
            admob::call(on_loaded);
        });
}

bool AdView::show(AdPosition position) { return display(position_name(position)); }

bool AdView::show(double x, double y) {
    auto number = [](double v) {
        std::string t = std::to_string(v);
        // to_string writes six decimals: 12.5 goes from "12.500000" to "12.5", and 40 from
        // "40.000000" to "40." and then "40". The point stops the trim before it reaches the zero
        // of 40.
        t.erase(t.find_last_not_of('0') + 1);
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t;
    };
    return display(number(x) + "," + number(y));
}

bool AdView::display(const std::string& where) {
    if (!loaded()) return false;
    // m_loaded stays true, so showing again moves the banner: the old strip is removed and the
    // same creative goes up at the new place.
    if (m_overlay) networks().remove(m_overlay);
    AdOverlay o = AdOverlay::of(AdNetwork::Audience, OverlayKind::Banner, m_creative);
    o.position = where;
    m_where = where;
    m_overlay = networks().show(std::move(o), token(), {});
    return true;
}


InterstitialAd::~InterstitialAd() { end(); }


bool InterstitialAd::show() {
    if (!is_valid()) return false;
    m_loaded = false;
    AdOverlay o = AdOverlay::of(AdNetwork::Audience, OverlayKind::Interstitial, m_creative, kInterstitialCloseAfter);
    AdNetworks::OverlayHooks hooks;
    hooks.clicked = [clicked = on_click] { admob::call(clicked); };
    hooks.closed = [closed = on_close](bool) { admob::call(closed); };
    // Losing the screen has its own hook, so handlers can tell it from a close by the player.
    hooks.taken_away = [gone = on_activity_destroyed] { admob::call(gone); };
    show_full_screen(std::move(o), std::move(hooks), on_impression);
    return true;
}

void InterstitialAd::destroy_activity() {
    // After dispose() the id is 0, so this does nothing even if the interstitial is still showing.
    if (on_screen()) (void)networks().take_away(m_overlay);
}

}  // namespace audience
}  // namespace engine
