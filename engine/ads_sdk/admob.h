// The simulated AdMob SDK: initialising, the request builder with its targeting, the banner view,
// the interstitial, the rewarded ad and the native-ad loader with the parts of a native ad. Loads
// are answered by AdNetworks after the network's latency; events come at the start of a frame.
// Unit identifiers must be in AdMob's own form, else the load fails as the network's would.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads_sdk/ad_inventory.h"
#include "engine/ads_sdk/ad_networks.h"
#include "engine/ads_sdk/admob_request.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class World;

namespace admob {

void initialize(World& world, const std::string& app_id);
bool initialized(const World& world);
// "ca-app-pub-" then 16 digits, then the separator ('~' for apps, '/' for ad units) and 10 digits.
bool well_formed(const std::string& id, char separator);

// What the simulated network last received, so a test can read the request a load carried.
const AdRequest* last_request(const World& world);

using Event = std::function<void()>;
// Calls a copy of an event: a handler may end the object that holds the event.
template <class F, class... A>
void call(F f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}
using FailEvent = std::function<void(const std::string& message)>;

// Shared by every ad object: the world's networks and a token whose end drops pending events.
class AdObject {
public:
    explicit AdObject(World& world);
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;
    virtual ~AdObject();
    bool destroyed() const { return !m_alive; }

protected:
    AdNetworks& networks() const { return *m_networks; }
    std::weak_ptr<void> token() const { return m_alive; }
    void remember(const AdRequest& request);
    // Ends the object: pending events dropped, its banner taken off the screen (a full-screen ad
    // stays until the player closes it, as the network's own screen does).
    void end();
    // Puts a full-screen ad up; its events go to copies of the handlers given in hooks.
    void show_full_screen(AdOverlay overlay, AdNetworks::OverlayHooks hooks, const Event& opened);
    bool on_screen() const;
    // Answers a load from network: failed with the network's message (or invalid, for an
    // identifier out of the network's form), else filled with the creative drawn.
    void answer_load(AdNetwork network, bool well_formed, const char* invalid, std::function<void(const std::string&)> failed,
                     std::function<void(const AdCreative&)> filled);
    int m_overlay = 0;
    bool m_full_screen = false;

private:
    AdNetworks* m_networks;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class BannerView : public AdObject {
public:
    BannerView(World& world, std::string unit_id, AdSize size, AdPosition position);
    ~BannerView() override;
    Event on_loaded, on_opening, on_closed, on_leaving_application;
    FailEvent on_failed_to_load;
    void load_ad(const AdRequest& request);
    void destroy() { end(); }
    // Displayed: loaded and not destroyed (the network shows a banner as soon as it loads).
    bool displayed() const;
    const std::string& unit_id() const { return m_unit; }
    AdSize size() const { return m_size; }
    AdPosition position() const { return m_position; }

private:
    std::string m_unit;
    AdSize m_size;
    AdPosition m_position;
};

// An ad loaded ahead and shown later (interstitial, rewarded): it holds its creative once loaded.
class CachedAd : public AdObject {
public:
    CachedAd(World& world, std::string unit_id) : AdObject(world), m_unit(std::move(unit_id)) {}
    Event on_loaded;
    FailEvent on_failed_to_load;
    void load_ad(const AdRequest& request);
    bool is_loaded() const { return m_loaded && !destroyed(); }
    const std::string& unit_id() const { return m_unit; }

protected:
    std::string m_unit;
    bool m_loaded = false;
    AdCreative m_creative;
};

class InterstitialAd : public CachedAd {
public:
    InterstitialAd(World& world, std::string unit_id) : CachedAd(world, std::move(unit_id)) {}
    ~InterstitialAd() override;
    Event on_opening, on_closed, on_leaving_application;
    void show();
    void destroy() { end(); }
};

class RewardedAd : public CachedAd {
public:
    RewardedAd(World& world, std::string unit_id) : CachedAd(world, std::move(unit_id)) {}
    ~RewardedAd() override;
    Event on_opening, on_earned_reward, on_closed;
    FailEvent on_failed_to_show;
    void show();
};

// A native ad's parts; absent texts and textures are empty optionals.
class UnifiedNativeAd {
public:
    UnifiedNativeAd(World& world, AdCreative creative);
    std::optional<std::string> ad_choices_logo_texture() const { return part(m_creative.ad_choices); }
    std::optional<std::string> icon_texture() const { return part(m_creative.icon); }
    std::vector<std::string> image_textures() const;
    std::optional<std::string> headline_text() const { return part(m_creative.headline); }
    std::optional<std::string> body_text() const { return part(m_creative.body); }
    std::optional<std::string> call_to_action_text() const { return part(m_creative.call_to_action); }
    std::optional<std::string> advertiser_text() const { return part(m_creative.advertiser); }
    std::optional<std::string> price() const { return part(m_creative.price); }
    std::optional<std::string> store() const { return part(m_creative.store); }
    double star_rating() const { return m_creative.star_rating; }

    // Each records which scene object shows that part; false (nothing recorded) for no object.
    bool register_ad_choices_logo(GameObject* object) { return record("ad_choices", object); }
    bool register_icon_image(GameObject* object) { return record("icon", object); }
    bool register_headline_text(GameObject* object) { return record("headline", object); }
    bool register_body_text(GameObject* object) { return record("body", object); }
    bool register_call_to_action(GameObject* object) { return record("call_to_action", object); }
    bool register_store(GameObject* object) { return record("store", object); }
    // The object registered for a part, or null.
    GameObject* registered(const std::string& part) const;
    // The player taps object: when it shows a part of this ad, the ad's link opens. True if so.
    bool tap(GameObject& object);

private:
    static std::optional<std::string> part(const std::string& text) {
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    }
    bool record(const std::string& part, GameObject* object);

    World& m_world;
    AdCreative m_creative;
    std::map<std::string, Ref<GameObject>> m_views;
};

class AdLoader : public AdObject {
public:
    AdLoader(World& world, std::string unit_id);
    ~AdLoader() override;
    std::function<void(std::shared_ptr<UnifiedNativeAd>)> on_unified_native_ad_loaded;
    FailEvent on_failed_to_load;
    void load_ad(const AdRequest& request);
    const std::string& unit_id() const { return m_unit; }

private:
    std::string m_unit;
};

}  // namespace admob
}  // namespace engine
