/*
 * Keeps one interface object per ad in step with the networks' list, matching them by ad id in
 * m_shown. The start of a frame passes the window's size to the networks and swallows input under
 * a full-screen ad; the end drops objects whose ad is gone, builds the new ones and refreshes the
 * rest. Button presses only call the networks, so a closed ad's object stays until the next
 * frame_end finds its id missing.
 */
#include "app/ad_overlay_view.h"

#include <cmath>
#include <string>

#include "engine/ads_sdk/ad_networks.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Vec2;

// Reference units of the overlay canvas (1280 x 720, as the scenes' canvases).
constexpr double kBannerHeight = 90;

// Reuses the object's RectTransform if it has one. Where the two anchors differ on an axis the
// object stretches with its parent, so a size of 0 there means the parent's full extent, not
// nothing.
engine::RectTransform& place(GameObject& o, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* rt = o.get_component<engine::RectTransform>();
    if (!rt) rt = o.add_component<engine::RectTransform>();
    rt->anchorMin = anchor_min;
    rt->anchorMax = anchor_max;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return *rt;
}

GameObject& text(engine::World& world, GameObject& parent, const char* name, const std::string& value, int size,
                 Vec2 position, Vec2 extent, engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
    GameObject& o = world.create_object(name, &parent);
    place(o, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, position, extent);
    auto* t = o.add_component<engine::Text>();
    t->text = value;
    t->fontSize = size;
    t->alignment = alignment;
    t->color = engine::Color{1, 1, 1, 1};
    return o;
}

// The label sits in a child named "Text", the name refresh uses to change it later.
GameObject& button(engine::World& world, GameObject& parent, const char* name, const std::string& label, Vec2 position,
                   Vec2 extent, std::function<void()> pressed) {
    GameObject& o = world.create_object(name, &parent);
    place(o, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, position, extent);
    auto* image = o.add_component<engine::Image>();
    image->color = engine::Color{0.15f, 0.15f, 0.15f, 0.9f};
    o.add_component<engine::Button>()->add_listener(std::move(pressed));
    text(world, o, "Text", label, 24, {0, 0}, extent);
    return o;
}

// Where a banner's strip goes: "top", "bottom", or "x,y" from the top-left corner.
void place_banner(GameObject& o, const std::string& where) {
    if (where == "bottom") {
        place(o, {0, 0}, {1, 0}, {0.5, 0}, {0, 0}, {0, kBannerHeight});
        return;
    }
    // Anything that is neither "bottom" nor a pair with a comma lands on the top edge, so an
    // unknown word still gives a visible banner.
    const std::size_t comma = where.find(',');
    if (comma == std::string::npos) {
        place(o, {0, 1}, {1, 1}, {0.5, 1}, {0, 0}, {0, kBannerHeight});
        return;
    }
    // atof gives 0 for text that is no number. The y is negated because positions grow upward from
    // the top anchor: "20,50" becomes (20, -50).
    const double x = std::atof(where.substr(0, comma).c_str());
    const double y = std::atof(where.substr(comma + 1).c_str());
    place(o, {0, 1}, {1, 1}, {0.5, 1}, {x, -y}, {0, kBannerHeight});
}

std::string countdown_text(const engine::AdOverlay& o) {
    // Rounding up keeps a wait on show until it is really over. A 30 s video shown for 12.4 s with
    // 2.1 s to wait reads "Video ends in 18 s, skip in 3 s".
    const int wait = static_cast<int>(std::ceil(o.countdown()));
    if (o.is_video() && !o.ended) {
        const int left = static_cast<int>(std::ceil(std::max(0.0, o.creative.video_seconds - o.shown_for)));
        return wait > 0 ? "Video ends in " + std::to_string(left) + " s, skip in " + std::to_string(wait) + " s"
                        : "Video ends in " + std::to_string(left) + " s";
    }
    return wait > 0 ? "Close in " + std::to_string(wait) + " s" : "";
}

}  // namespace

GameObject& AdOverlayView::root(engine::World& world) {
    // Made on first use, and again if the reference has become empty, so callers get a live object
    // either way.
    if (GameObject* r = m_root.get()) return *r;
    GameObject& r = world.create_object(kRootName);
    world.keep_across_scenes(r);
    place(r, {0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0, 0});
    auto* canvas = r.add_component<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    m_root = &r;
    return r;
}

void AdOverlayView::build(engine::World& world, engine::AdNetworks& ads, const engine::AdOverlay& overlay) {
    const int id = overlay.id;
    GameObject& o = world.create_object("Ad" + std::to_string(id), &root(world));
    auto* background = o.add_component<engine::Image>();
    // The ad's area takes every tap, so nothing below it hears one.
    background->raycastTarget = true;
    // The handler holds the id rather than the overlay, whose entry in the networks' list can be
    // gone by the time of a press. The networks and the world are held by reference and must
    // outlive the button. A refused tap is only logged.
    auto tap = [&ads, id, &world] {
        if (engine::Status s = ads.click(id); !s) world.log().write("ad tap: " + s.message());
    };
    if (!overlay.full_screen()) {
        place_banner(o, overlay.position);
        background->color = engine::Color{0.1f, 0.12f, 0.1f, 0.95f};
        o.add_component<engine::Button>()->add_listener(tap);
        text(world, o, "Headline", overlay.creative.headline, 30, {0, 12}, {1000, 44});
        text(world, o, "Body", overlay.creative.body, 18, {0, -22}, {1000, 30});
        m_shown[id] = &o;
        return;
    }
    place(o, {0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0, 0});
    background->color = engine::Color{0, 0, 0, 0.94f};
    GameObject& creative = world.create_object("Creative", &o);
    place(creative, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 40}, {800, 400});
    creative.add_component<engine::RawImage>()->texture = overlay.creative.image;
    // In a full-screen ad only the creative counts as a tap on the ad; the dark surround has no
    // button and just absorbs the touch.
    creative.add_component<engine::Button>()->add_listener(tap);
    text(world, o, "Headline", overlay.creative.headline, 40, {0, 290}, {1100, 60});
    text(world, o, "Body", overlay.creative.body, 22, {0, -200}, {1100, 40});
    text(world, o, "Countdown", countdown_text(overlay), 22, {0, -250}, {800, 36});
    auto close = [&ads, id, &world] {
        if (engine::Status s = ads.close(id); !s) world.log().write("ad close: " + s.message());
    };
    GameObject& control = button(world, o, "Close", overlay.is_video() ? "Skip" : "Close", {560, 300}, {140, 56}, close);
    // The button is built at once but stays hidden until the ad may be closed; refresh shows it
    // then.
    control.set_active(overlay.closable());
    m_shown[id] = &o;
}

// A banner has nothing that changes with time. For the others the children are found by the names
// build gave them, so those names must match in both places.
void AdOverlayView::refresh(const engine::AdOverlay& overlay, GameObject& object) {
    if (!overlay.full_screen()) return;
    if (GameObject* c = object.find_child("Countdown")) c->get_component<engine::Text>()->text = countdown_text(overlay);
    GameObject* control = object.find_child("Close");
    if (!control) return;
    if (control->active_self() != overlay.closable()) control->set_active(overlay.closable());
    // A video that has played to its end is closed, not skipped, so the label changes while the
    // button stays the same object.
    const char* label = overlay.is_video() && !overlay.ended ? "Skip" : "Close";
    if (GameObject* t = control->find_child("Text")) t->get_component<engine::Text>()->text = label;
}

// Before the game's frame: a full-screen ad holds what the player pressed.
void AdOverlayView::frame_start(engine::World& world, double) {
    engine::AdNetworks* ads = engine::AdNetworks::of(world);
    if (!ads) return;
    double width = 0, height = 0;
    // The size source is optional and may have no answer; then, or when a side is 0, the networks
    // keep the size they had.
    if (m_screen && m_screen(width, height) && width > 0 && height > 0) ads->set_screen(width, height);
    if (ads->full_screen()) world.input().swallow();
}

void AdOverlayView::frame_end(engine::World& world, double) {
    engine::AdNetworks* ads = engine::AdNetworks::of(world);
    if (!ads) return;
    // An entry also goes when its object was destroyed elsewhere; if its ad is still up, the loop
    // below builds it anew. erase returns the next entry, so the loop advances only on the entries
    // it keeps.
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        GameObject* o = it->second.get();
        if (o && ads->find(it->first)) {
            ++it;
            continue;
        }
        if (o) world.destroy(*o);
        it = m_shown.erase(it);
    }
    for (const engine::AdOverlay& overlay : ads->overlays()) {
        auto it = m_shown.find(overlay.id);
        if (it == m_shown.end() || !it->second) {
            build(world, *ads, overlay);
        } else {
            refresh(overlay, *it->second);
        }
    }
    // Set from the current state on each pass rather than on open and close, so the sound returns
    // however the ad went away.
    if (auto* audio = world.system<engine::AudioSystem>()) audio->set_interrupted(ads->full_screen() != nullptr);
}

}  // namespace app
