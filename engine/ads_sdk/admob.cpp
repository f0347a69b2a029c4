/*
 * Turns AdMob-style loads and shows into calls on the world's AdNetworks and routes the answers
 * back to the handlers on each ad object. A load goes through answer_load, and its later answer
 * puts up a banner, stores a creative for show() or makes a native ad. Callbacks that use an ad
 * object go out under its token, so ending the object drops them; a full-screen ad runs instead on
 * copies of its handlers and a token of its own. The app id, the initialised flag and the last
 * request are kept in the networks' shared sdk() state.
 */
#include "engine/ads_sdk/admob.h"

#include <cassert>
#include <cctype>

#include "engine/ads_sdk/ad_networks.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace admob {
namespace {

// Seconds before a full-screen AdMob ad offers its close control.
constexpr double kInterstitialCloseAfter = 3;

AdNetworks& networks_of(World& world) {
    AdNetworks* n = AdNetworks::of(world);
    assert(n && "the ad networks are installed before an ad object is made");
    return *n;
}

}  // namespace

void initialize(World& world, const std::string& app_id) {
    AdNetworks& n = networks_of(world);
    n.sdk().admob_app_id = app_id;
    n.sdk().admob_initialized = true;
}

bool initialized(const World& world) {
    const AdNetworks* n = AdNetworks::of(world);
    return n && n->sdk().admob_initialized;
}

bool well_formed(const std::string& id, char separator) {
    const std::string prefix = "ca-app-pub-";
    // The length is checked first, so the loop can index freely: 11 + 16 + 1 + 10 = 38 characters,
    // with the separator at index 27.
    if (id.size() != prefix.size() + 16 + 1 + 10 || id.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < id.size(); ++i) {
        const bool at_separator = i == prefix.size() + 16;
        // The cast matters because isdigit is undefined for negative char values.
        if (at_separator ? id[i] != separator : !std::isdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

const char* position_name(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::TopLeft: return "top-left";
        case AdPosition::TopRight: return "top-right";
        case AdPosition::BottomLeft: return "bottom-left";
        case AdPosition::BottomRight: return "bottom-right";
        case AdPosition::Center: return "center";
    }
    return "?";
}

AdRequestBuilder& AdRequestBuilder::add_test_device(const std::string& id) {
    m_request.test_devices.push_back(id);
    m_request.steps.push_back("test_device");
    return *this;
}
AdRequestBuilder& AdRequestBuilder::add_keyword(const std::string& keyword) {
    m_request.keywords.push_back(keyword);
    m_request.steps.push_back("keyword");
    return *this;
}
AdRequestBuilder& AdRequestBuilder::set_gender(Gender gender) {
    m_request.gender = gender;
    m_request.steps.push_back("gender");
    return *this;
}
AdRequestBuilder& AdRequestBuilder::set_birthday(int year, int month, int day) {
    m_request.birth_year = year;
    m_request.birth_month = month;
    m_request.birth_day = day;
    m_request.steps.push_back("birthday");
    return *this;
}
AdRequestBuilder& AdRequestBuilder::tag_for_child_directed_treatment(bool child_directed) {
    m_request.child_directed = child_directed;
    m_request.steps.push_back("child_directed");
    return *this;
}
// A repeated key overwrites its value but still adds a step, so two calls with one key leave one
// extra and two "extra" steps.
AdRequestBuilder& AdRequestBuilder::add_extra(const std::string& key, const std::string& value) {
    m_request.extras[key] = value;
    m_request.steps.push_back("extra");
    return *this;
}

const AdRequest* last_request(const World& world) {
    AdNetworks* n = AdNetworks::of(world);
    if (!n || !n->sdk().admob_last_request) return nullptr;
    // Points into the shared state, which the next load by any AdMob object overwrites; copy the
    // request to keep it.
    return &*n->sdk().admob_last_request;
}

// ---- ad objects ----

AdObject::AdObject(World& world) : m_networks(&networks_of(world)) {}

AdObject::~AdObject() { end(); }

void AdObject::remember(const AdRequest& request) { m_networks->sdk().admob_last_request = request; }

// Safe to call again, as destroy() followed by the destructor does: the second call finds
// m_overlay at 0 and has nothing to remove.
void AdObject::end() {
    m_alive.reset();
    if (m_overlay && !m_full_screen) m_networks->remove(m_overlay);
    m_overlay = 0;
}

void AdObject::show_full_screen(AdOverlay overlay, AdNetworks::OverlayHooks hooks, const Event& opened) {
    // This token is separate from m_alive, so a full-screen ad still reports its events after the
    // object that showed it has ended.
    auto keep = std::make_shared<int>(0);
    // Nothing sets this back to false, so from here on end() leaves the overlay to the player.
    m_full_screen = true;
    m_overlay = m_networks->show(std::move(overlay), keep, std::move(hooks), keep);
    // The closure copies the handler and holds keep, so neither depends on the ad object when the
    // event runs.
    m_networks->post(keep, 0, [opened, keep] { call(opened); });
}

void AdObject::answer_load(AdNetwork network, bool well_formed, const char* invalid,
                           std::function<void(const std::string&)> failed, std::function<void(const AdCreative&)> filled) {
    // A malformed identifier never reaches request(), yet its failure waits out the same latency,
    // so callers get it after load_ad has returned. The closure keeps the bare pointer invalid,
    // which must outlive the wait; callers pass string literals.
    if (!well_formed) {
        m_networks->post(token(), m_networks->latency(network), [failed, invalid] { failed(invalid); });
        return;
    }
    m_networks->request(network, token(), [failed, filled](const AdCreative* creative, const std::string& failure) {
        if (creative) {
            filled(*creative);
        } else {
            failed(failure);
        }
    });
}

// The id stays in m_overlay after the player closes the ad, so a nonzero value alone does not
// prove it is still showing.
bool AdObject::on_screen() const { return m_overlay && m_networks->find(m_overlay); }

BannerView::BannerView(World& world, std::string unit_id, AdSize size, AdPosition position)
    : AdObject(world), m_unit(std::move(unit_id)), m_size(size), m_position(position) {}

// Ending here, before the members are destroyed, expires the token while the handlers still exist.
// The base destructor would do it only after they had gone.
BannerView::~BannerView() { end(); }

bool BannerView::displayed() const { return !destroyed() && on_screen(); }

void BannerView::load_ad(const AdRequest& request) {
    if (destroyed()) return;
    // Remembered before the identifier is checked, so last_request() also reports loads that fail
    // as malformed.
    remember(request);
    answer_load(
        AdNetwork::AdMob, well_formed(m_unit, '/'), "Invalid ad unit ID",
        [this](const std::string& failure) { call(on_failed_to_load, failure); },
        [this](const AdCreative& creative) {
            // A second load replaces the banner. Without this the old id would be overwritten and
            // end() could no longer take that banner down.
            if (m_overlay) networks().remove(m_overlay);
            AdOverlay o = AdOverlay::of(AdNetwork::AdMob, OverlayKind::Banner, creative);
            o.position = position_name(m_position);
            AdNetworks::OverlayHooks hooks;
            // The first handler may destroy this view, so the weak token is tested before its
            // members are touched again.
            hooks.clicked = [this, alive = token()] {
                call(on_opening);
                if (!alive.expired()) call(on_leaving_application);
            };
            m_overlay = networks().show(std::move(o), token(), std::move(hooks));
            // Called last because the handler may end the view.
            call(on_loaded);
        });
}

InterstitialAd::~InterstitialAd() { end(); }

void CachedAd::load_ad(const AdRequest& request) {
    if (destroyed()) return;
    remember(request);
    answer_load(
        AdNetwork::AdMob, well_formed(m_unit, '/'), "Invalid ad unit ID",
        [this](const std::string& failure) { call(on_failed_to_load, failure); },
        [this](const AdCreative& creative) {
            // Both fields are set before on_loaded, so a handler can call show() at once. A failed
            // load touches neither, so a creative loaded earlier stays showable.
            m_creative = creative;
            m_loaded = true;
            call(on_loaded);
        });
}

// An interstitial shows once; its close comes when the player closes it.
void InterstitialAd::show() {
    if (!is_loaded()) return;
    // One load pays for one show; another needs a new load_ad.
    m_loaded = false;
    AdOverlay o = AdOverlay::of(AdNetwork::AdMob, OverlayKind::Interstitial, m_creative, kInterstitialCloseAfter);
    AdNetworks::OverlayHooks hooks;
    // The hooks copy the handlers as they are now, so handlers assigned after show() are not used
    // for this ad.
    hooks.clicked = [left = on_leaving_application] { call(left); };
    hooks.closed = [closed = on_closed](bool) { call(closed); };
    show_full_screen(std::move(o), std::move(hooks), on_opening);
}

RewardedAd::~RewardedAd() { end(); }

// The reward is earned when the video plays to its end; the player closes it after that.
void RewardedAd::show() {
    if (!is_loaded()) {
        // Posted rather than called, so the handler does not run inside show(). Under the object's
        // token, it is dropped if the ad ends first.
        networks().post(token(), 0, [this] { call(on_failed_to_show, "The ad is not ready"); });
        return;
    }
    // A network told to fail cannot play the video it has (a script's way to a failed show).
    if (networks().mode(AdNetwork::AdMob) == FillMode::Fail) {
        // The failed show still uses up the loaded ad.
        m_loaded = false;
        networks().post(token(), 0, [this] { call(on_failed_to_show, "Internal error"); });
        return;
    }
    m_loaded = false;
    // The close delay is the video's own length: 12 s into a 30 s video, countdown() gives 18.
    AdOverlay o = AdOverlay::of(AdNetwork::AdMob, OverlayKind::RewardedVideo, m_creative, m_creative.video_seconds);
    AdNetworks::OverlayHooks hooks;
    hooks.ended = [earned = on_earned_reward] { call(earned); };
    hooks.closed = [closed = on_closed](bool) { call(closed); };
    show_full_screen(std::move(o), std::move(hooks), on_opening);
}

// ---- native ads ----

UnifiedNativeAd::UnifiedNativeAd(World& world, AdCreative creative) : m_world(world), m_creative(std::move(creative)) {}

std::vector<std::string> UnifiedNativeAd::image_textures() const {
    if (m_creative.image.empty()) return {};
    return {m_creative.image};
}

// Registering a part again replaces its object, while a null object leaves the earlier one in
// place.
bool UnifiedNativeAd::record(const std::string& part, GameObject* object) {
    if (!object) return false;
    m_views[part] = object;
    return true;
}

GameObject* UnifiedNativeAd::registered(const std::string& part) const {
    auto it = m_views.find(part);
    return it == m_views.end() ? nullptr : it->second.get();
}

bool UnifiedNativeAd::tap(GameObject& object) {
    for (const auto& [part, view] : m_views) {
        if (view.get() != &object) continue;
        // An ad without a link still reports the tap as its own. Returning at the first match
        // opens the link once even when one object shows several parts.
        if (!m_creative.link.empty()) m_world.open_link(m_creative.link);
        return true;
    }
    return false;
}

AdLoader::AdLoader(World& world, std::string unit_id) : AdObject(world), m_unit(std::move(unit_id)) {}

AdLoader::~AdLoader() { end(); }

void AdLoader::load_ad(const AdRequest& request) {
    if (destroyed()) return;
    remember(request);
    World& world = networks().world();
    answer_load(
        AdNetwork::AdMob, well_formed(m_unit, '/'), "Invalid ad unit ID",
        [this](const std::string& failure) { call(on_failed_to_load, failure); },
        [this, &world](const AdCreative& creative) {
            // Each load makes a new ad, owned by whoever keeps the shared pointer; with no handler
            // it is discarded. The ad holds a reference to the world, so it must not outlive it.
            call(on_unified_native_ad_loaded, std::make_shared<UnifiedNativeAd>(world, creative));
        });
}

}  // namespace admob
}  // namespace engine
