// AdNetworks: the three simulated ad networks' shared service, an engine system. A load is
// answered after the network's latency (real time: ads do not slow down with the game) with a
// creative drawn from the test inventory or with its failure message, by the network's fill rate
// and the run's seed; a script can force a network to fill, fail or stay silent. Every answer and
// event reaches the game at the start of a frame on the main thread. It also keeps the ads on
// screen (overlays) until the player closes them, and opens a creative's link on a click.
// Leans on engine/core only; nothing here opens a socket.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads_sdk/ad_inventory.h"
#include "engine/ads_sdk/ad_overlay.h"
#include "engine/ads_sdk/admob_request.h"
#include "engine/ads_sdk/video_listener.h"
#include "engine/core/random.h"
#include "engine/core/status.h"
#include "engine/core/world_system.h"

namespace engine {

class World;

enum class FillMode { Inventory, Fill, Fail, Silent };

class AdNetworks : public WorldSystem {
public:
    explicit AdNetworks(World& world, AdInventory inventory);

    // The world's networks; null before install_ads_sdk.
    static AdNetworks* of(const World& world);

    const AdInventory& inventory() const { return m_inventory; }
    // Serves from another inventory from now on (a run's --ads file), draws seeded afresh.
    void use_inventory(AdInventory inventory);
    const NetworkStock& stock(AdNetwork network) const;
    void set_mode(AdNetwork network, FillMode mode) { m_modes[index(network)] = mode; }
    FillMode mode(AdNetwork network) const { return m_modes[index(network)]; }

    // Answers a load after the latency with a creative (failure empty) or a failure message, unless
    // the owner has gone by then or the network stays silent.
    using Answer = std::function<void(const AdCreative* creative, const std::string& failure)>;
    void request(AdNetwork network, const std::weak_ptr<void>& owner, Answer answer);
    // Runs fn at the start of the first frame at least delay real seconds from now, if owner lives.
    void post(const std::weak_ptr<void>& owner, double delay, std::function<void()> fn);
    // A latency drawn for the network.
    double latency(AdNetwork network);

    // What the owner of an overlay hears from the player. ended: a video played to its end.
    struct OverlayHooks {
        std::function<void()> clicked;
        std::function<void(bool ended)> closed;
        std::function<void()> ended;
        std::function<void()> taken_away;
    };
    // Puts an ad on screen; it goes when closed, removed, or its owner is gone. Returns its id.
    // A full-screen ad passes its owner as keep: the network holds it until the player closes it,
    // even when the game drops its ad object meanwhile (hooks then hold copies of the handlers).
    int show(AdOverlay overlay, const std::weak_ptr<void>& owner, OverlayHooks hooks,
             std::shared_ptr<void> keep = nullptr);
    // Takes an ad off the screen without telling its owner (a banner destroyed by the game).
    void remove(int id);
    // The player closes or skips an ad; refused while its countdown runs. Error says why.
    Status close(int id);
    // The system takes a full-screen ad's screen away without the player closing it.
    Status take_away(int id);
    // The player taps an ad: its link opens through the link policy and the owner hears of it.
    Status click(int id);
    const std::vector<AdOverlay>& overlays() const { return m_overlays; }
    const AdOverlay* find(int id) const;
    // The topmost full-screen ad, which takes the player's input while it is up; null if none.
    const AdOverlay* full_screen() const;

    void frame_start(World& world, double unscaled_dt) override;

    // What each network's SDK keeps between calls (initialised, the video network's listeners).
    struct SdkState {
        std::string admob_app_id;
        bool admob_initialized = false;
        std::optional<admob::AdRequest> admob_last_request;
        bool audience_initialized = false;
        bool video_initialized = false;
        std::string video_game_id;
        bool video_test_mode = false;
        std::vector<VideoListener*> video_listeners;
        std::vector<std::string> video_ready;
        std::map<std::string, AdCreative> video_creatives;
        std::shared_ptr<int> video_alive = std::make_shared<int>(0);
    };
    // The screen the ads are laid out on, in pixels; the window sets it, headless it is 1280 x 720.
    void set_screen(double width, double height) {
        m_screen_width = width;
        m_screen_height = height;
    }
    double screen_width() const { return m_screen_width; }
    double screen_height() const { return m_screen_height; }
    bool portrait() const { return m_screen_height > m_screen_width; }

    SdkState& sdk() { return m_sdk; }
    const SdkState& sdk() const { return m_sdk; }
    World& world() const { return m_world; }

private:
    struct Posted {
        double due = 0;
        unsigned long long order = 0;
        std::weak_ptr<void> owner;
        std::function<void()> fn;
    };
    struct Shown {
        std::weak_ptr<void> owner;
        OverlayHooks hooks;
        std::shared_ptr<void> keep;
    };
    static int index(AdNetwork network) { return static_cast<int>(network); }
    void prune_orphans();
    std::size_t slot(int id) const;

    World& m_world;
    AdInventory m_inventory;
    Random m_random;
    FillMode m_modes[3] = {FillMode::Inventory, FillMode::Inventory, FillMode::Inventory};
    std::size_t m_next_creative[3] = {0, 0, 0};
    double m_clock = 0;
    unsigned long long m_posted = 0;
    std::vector<Posted> m_queue;
    std::vector<AdOverlay> m_overlays;
    std::vector<Shown> m_shown;
    int m_next_id = 1;
    SdkState m_sdk;
    double m_screen_width = 1280;
    double m_screen_height = 720;
};

// Adds the networks to the world, serving from the inventory file (an error names what is wrong).
Status install_ads_sdk(World& world, const std::string& inventory_file);

// Parses "admob", "audience" or "video"; "fill", "fail", "silent" or "inventory".
bool parse_network(const std::string& text, AdNetwork& out);
bool parse_fill_mode(const std::string& text, FillMode& out);

}  // namespace engine
