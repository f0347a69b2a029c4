/*
 * Simulates ad networks on a clock of unscaled time that advances in frame_start(). Requests and
 * player actions don't call the game back directly: they post a closure with a due time, and
 * frame_start() runs those that have come due, skipping any whose owner has gone. Ads on screen
 * live in two parallel vectors, m_overlays for what is shown and m_shown for the owner and its
 * hooks, and index i must mean the same ad in both.
 */
#include "engine/ads_sdk/ad_networks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// The seed is read from the member because the parameter has been moved from by then; this needs
// m_inventory declared before m_random.
AdNetworks::AdNetworks(World& world, AdInventory inventory)
    : m_world(world), m_inventory(std::move(inventory)), m_random(m_inventory.seed) {}

// Restarts the draws and the creative rotation. Modes, overlays and answers already queued carry
// on.
void AdNetworks::use_inventory(AdInventory inventory) {
    m_inventory = std::move(inventory);
    m_random.seed(m_inventory.seed);
    for (std::size_t& n : m_next_creative) n = 0;
}

AdNetworks* AdNetworks::of(const World& world) { return world.system<AdNetworks>(); }

const NetworkStock& AdNetworks::stock(AdNetwork network) const {
    switch (network) {
        case AdNetwork::AdMob: return m_inventory.admob;
        case AdNetwork::Audience: return m_inventory.audience;
        case AdNetwork::Video: return m_inventory.video;
    }
    return m_inventory.admob;
}

// Each call takes a number from the shared random sequence, so an extra call shifts all later
// draws.
double AdNetworks::latency(AdNetwork network) {
    const NetworkStock& s = stock(network);
    return m_random.range(s.latency_min, s.latency_max);
}

void AdNetworks::request(AdNetwork network, const std::weak_ptr<void>& owner, Answer answer) {
    const FillMode mode = m_modes[index(network)];
    if (mode == FillMode::Silent) return;
    const NetworkStock& s = stock(network);
    // Both draws are taken whatever the mode, so forcing one network keeps the others' runs alike.
    const bool fills_by_rate = m_random.value() < s.fill_rate;
    const double delay = latency(network);
    // In Inventory mode a fill_rate of 0.6 turns a draw of 0.55 into a fill and 0.7 into a
    // failure; Fill and Fail ignore the draw.
    const bool fills = mode == FillMode::Fill || (mode == FillMode::Inventory && fills_by_rate);
    if (!fills) {
        post(owner, delay, [answer, message = s.failure_message] { answer(nullptr, message); });
        return;
    }
    std::size_t& next = m_next_creative[index(network)];
    // Creatives go out in turn: with 3 of them and next at 5, index 2 is served. It is a copy,
    // since use_inventory() may replace the stock before the answer is due.
    const AdCreative creative = s.creatives[next % s.creatives.size()];
    ++next;
    // The pointer leads to the closure's own copy, so a handler must copy whatever it wants to
    // keep after it returns.
    post(owner, delay, [answer, creative] { answer(&creative, std::string()); });
}

void AdNetworks::post(const std::weak_ptr<void>& owner, double delay, std::function<void()> fn) {
    // The running number m_posted settles ties, so closures due at the same moment run in the
    // order they were posted.
    m_queue.push_back(Posted{m_clock + std::max(0.0, delay), m_posted++, owner, std::move(fn)});
}

int AdNetworks::show(AdOverlay overlay, const std::weak_ptr<void>& owner, OverlayHooks hooks, std::shared_ptr<void> keep) {
    overlay.id = m_next_id++;
    overlay.shown_for = 0;
    overlay.ended = false;
    m_overlays.push_back(std::move(overlay));
    m_shown.push_back(Shown{owner, std::move(hooks), std::move(keep)});
    return m_overlays.back().id;
}

// Returns the vector's size when the id is not on screen; callers compare against that.
std::size_t AdNetworks::slot(int id) const {
    for (std::size_t i = 0; i < m_overlays.size(); ++i) {
        if (m_overlays[i].id == id) return i;
    }
    return m_overlays.size();
}

const AdOverlay* AdNetworks::find(int id) const {
    const std::size_t i = slot(id);
    return i < m_overlays.size() ? &m_overlays[i] : nullptr;
}

const AdOverlay* AdNetworks::full_screen() const {
    // New overlays are appended, so searching from the back finds the topmost one first.
    for (auto it = m_overlays.rbegin(); it != m_overlays.rend(); ++it) {
        if (it->full_screen()) return &*it;
    }
    return nullptr;
}

void AdNetworks::remove(int id) {
    const std::size_t i = slot(id);
    if (i == m_overlays.size()) return;
    m_overlays.erase(m_overlays.begin() + static_cast<long>(i));
    m_shown.erase(m_shown.begin() + static_cast<long>(i));
}

Status AdNetworks::close(int id) {
    const std::size_t i = slot(id);
    if (i == m_overlays.size()) return Status::error("no ad " + std::to_string(id) + " on screen");
    const AdOverlay& o = m_overlays[i];
    if (!o.full_screen()) return Status::error("a banner has no close control");
    if (!o.closable()) {
        // Rounded up, so a remaining 4.2 reads as 5s and a wait under a second doesn't read as 0s.
        return Status::error("ad " + std::to_string(id) + " can be closed in " +
                             std::to_string(static_cast<int>(std::ceil(o.countdown()))) + "s");
    }
    // Copied before remove(), which erases the entry and leaves o dangling.
    Shown shown = m_shown[i];
    const bool ended = o.ended;
    remove(id);
    // Capturing keep holds the owner alive until the handler has run; otherwise it could expire
    // first and frame_start() would drop the event.
    if (shown.hooks.closed) post(shown.owner, 0, [closed = shown.hooks.closed, ended, keep = shown.keep] { closed(ended); });
    return Status::ok();
}

Status AdNetworks::take_away(int id) {
    const std::size_t i = slot(id);
    if (i == m_overlays.size()) return Status::error("no ad " + std::to_string(id) + " on screen");
    if (!m_overlays[i].full_screen()) return Status::error("a banner has no screen of its own");
    Shown shown = m_shown[i];
    remove(id);
    if (shown.hooks.taken_away) post(shown.owner, 0, [gone = shown.hooks.taken_away, keep = shown.keep] { gone(); });
    return Status::ok();
}

Status AdNetworks::click(int id) {
    const std::size_t i = slot(id);
    if (i == m_overlays.size()) return Status::error("no ad " + std::to_string(id) + " on screen");
    const std::string link = m_overlays[i].creative.link;
    const Shown& shown = m_shown[i];
    if (shown.hooks.clicked) post(shown.owner, 0, shown.hooks.clicked);
    if (!link.empty()) m_world.open_link(link);
    return Status::ok();
}

void AdNetworks::prune_orphans() {
    // Runs backwards so that erasing an entry doesn't shift those still to be checked.
    for (std::size_t i = m_overlays.size(); i-- > 0;) {
        if (!m_shown[i].owner.expired()) continue;
        m_overlays.erase(m_overlays.begin() + static_cast<long>(i));
        m_shown.erase(m_shown.begin() + static_cast<long>(i));
    }
}

void AdNetworks::frame_start(World& /*world*/, double unscaled_dt) {
    m_clock += unscaled_dt;
    prune_orphans();
    for (std::size_t i = 0; i < m_overlays.size(); ++i) {
        AdOverlay& o = m_overlays[i];
        o.shown_for += unscaled_dt;
        // The ended flag makes this fire once per video. The hook posted below is due at the
        // current clock, so it still runs in this frame.
        if (!o.is_video() || o.ended || o.shown_for < o.creative.video_seconds) continue;
        o.ended = true;
        if (m_shown[i].hooks.ended) post(m_shown[i].owner, 0, m_shown[i].hooks.ended);
    }
    // Only what is due now runs; what a handler posts waits for a later frame.
    std::vector<Posted> due;
    // Entries not yet due stay in front and the rest move to a local list, because handlers may
    // post and so grow m_queue while the loop runs.
    auto split = std::stable_partition(m_queue.begin(), m_queue.end(), [this](const Posted& p) { return p.due > m_clock; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(m_queue.end()));
    m_queue.erase(split, m_queue.end());
    std::sort(due.begin(), due.end(), [](const Posted& a, const Posted& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Posted& p : due) {
        // Checked right before each call, as an earlier handler may have released this owner.
        if (p.owner.expired()) continue;
        p.fn();
    }
}

Status install_ads_sdk(World& world, const std::string& inventory_file) {
    AdInventory inventory;
    // Loading comes first, so a bad file leaves the world as it was. Networks already installed
    // are kept and given the new inventory, so pointers to them stay valid.
    if (Status s = AdInventory::load(inventory_file, inventory); !s) return s;
    if (AdNetworks* existing = AdNetworks::of(world)) {
        existing->use_inventory(std::move(inventory));
        return Status::ok();
    }
    world.add_system(std::make_unique<AdNetworks>(world, std::move(inventory)));
    return Status::ok();
}

// Needs an exact match with network_name(); on false, out is left unchanged.
bool parse_network(const std::string& text, AdNetwork& out) {
    for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::Audience, AdNetwork::Video}) {
        if (text == network_name(n)) {
            out = n;
            return true;
        }
    }
    return false;
}

bool parse_fill_mode(const std::string& text, FillMode& out) {
    static const std::pair<const char*, FillMode> modes[] = {
        {"inventory", FillMode::Inventory}, {"fill", FillMode::Fill}, {"fail", FillMode::Fail}, {"silent", FillMode::Silent}};
    for (const auto& [name, mode] : modes) {
        if (text == name) {
            out = mode;
            return true;
        }
    }
    return false;
}

}  // namespace engine
