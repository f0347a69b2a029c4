// The simulated Audience Network SDK: initialising, the banner view (loaded hidden, shown at a
// fixed place or at custom coordinates) and the interstitial with its impression, click, close
// and activity-destroyed callbacks. Placement identifiers are the network's "NUMBER_NUMBER" form.
#pragma once

#include <functional>
#include <string>

#include "engine/ads_sdk/ad_inventory.h"
#include "engine/ads_sdk/admob.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class World;

namespace audience {

bool is_initialized(const World& world);
void initialize(World& world);
// Digits, an underscore, digits; a test placement may carry a "TYPE#" prefix.
bool well_formed(const std::string& placement);

enum class AdPosition { Custom, Top, Bottom };
const char* position_name(AdPosition position);

using Event = std::function<void()>;
using FailEvent = std::function<void(const std::string& error)>;

// The banner sizes: the standard one is 50 high.
enum class AdSize { BannerHeight50, BannerHeight90, RectangleHeight250 };

// A placement's ad, loaded ahead of its show; it holds its creative once loaded.
class PlacementAd : public admob::AdObject {
public:
    PlacementAd(World& world, std::string placement) : AdObject(world), m_placement(std::move(placement)) {}
    Event on_loaded;
    FailEvent on_failed;
    void register_with(GameObject& object) { m_registered = &object; }
    GameObject* registered() const { return m_registered.get(); }
    void load_ad();
    const std::string& placement() const { return m_placement; }

protected:
    std::string m_placement;
    bool m_loaded = false;
    AdCreative m_creative;
    Ref<GameObject> m_registered;
};

class AdView : public PlacementAd {
public:
    AdView(World& world, std::string placement, AdSize size);
    ~AdView() override;
    bool loaded() const { return m_loaded && !destroyed(); }
    // Displays the loaded banner; false (nothing shown) before it has loaded.
    bool show(AdPosition position);
    bool show(double x, double y);
    void dispose() { end(); }
    bool displayed() const { return !destroyed() && on_screen(); }
    const std::string& where() const { return m_where; }

private:
    bool display(const std::string& where);

    AdSize m_size;
    std::string m_where;
};

class InterstitialAd : public PlacementAd {
public:
    InterstitialAd(World& world, std::string placement) : PlacementAd(world, std::move(placement)) {}
    ~InterstitialAd() override;
    Event on_impression, on_click, on_close, on_activity_destroyed;
    bool is_valid() const { return m_loaded && !destroyed(); }
    // Puts the loaded ad on screen; false when nothing has loaded.
    bool show();
    void dispose() { end(); }
    // The system takes the ad's screen away without the player closing it.
    void destroy_activity();
};

}  // namespace audience
}  // namespace engine
