/*
 * Turns one command, already split into words, into calls on the world's AdNetworks. The second
 * word is tried as a verb and then as a network name, whose fill mode the third word sets. Verbs
 * that act on one ad resolve its id first, so a wrong id or an empty screen is reported before the
 * networks are asked to act.
 */
#include "app/ad_commands.h"

#include "app/number_text.h"
#include "engine/ads_sdk/ad_networks.h"
#include "engine/core/world.h"

namespace app {
namespace {

using engine::AdNetworks;
using engine::Status;

// The ad a command means: the id given, else the topmost full-screen ad, else (for a tap) the
// topmost banner.
Status pick(const AdNetworks& ads, const std::vector<std::string>& words, bool banner_too, int& id) {
    // An id that does not parse or is not on screen is an error; it never falls back to the
    // topmost ad.
    if (words.size() > 2) {
        const std::optional<int> n = parse_int(words[2]);
        if (!n || !ads.find(*n)) return Status::error("no ad \"" + words[2] + "\" on screen (see \"ads list\")");
        id = *n;
        return Status::ok();
    }
    if (const engine::AdOverlay* top = ads.full_screen()) {
        id = top->id;
        return Status::ok();
    }
    if (banner_too && !ads.overlays().empty()) {
        id = ads.overlays().back().id;
        return Status::ok();
    }
    return Status::error(banner_too ? "no ad on screen" : "no full-screen ad on screen");
}

Status list(const AdNetworks& ads, std::ostream& out) {
    if (ads.overlays().empty()) out << "ads: none on screen\n";
    for (const engine::AdOverlay& o : ads.overlays()) out << "ads: " << o.describe() << '\n';
    return Status::ok();
}

}  // namespace

Status run_ad_command(engine::World& world, const std::vector<std::string>& words, std::ostream& out) {
    AdNetworks* ads = AdNetworks::of(world);
    if (!ads) return Status::error("the ad networks are not set up");
    // Precondition: words holds the command's name and at least one more word.
    const std::string& what = words[1];
    if (what == "list") return list(*ads, out);
    if (what == "close" || what == "click" || what == "away") {
        int id = 0;
        // Only a tap may fall back to a banner: with just a banner up, "ads close" fails, while
        // "ads close 3" can still name it.
        if (Status s = pick(*ads, words, what == "click", id); !s) return s;
        Status s = what == "close" ? ads->close(id) : what == "click" ? ads->click(id) : ads->take_away(id);
        if (s) out << "ads: " << (what == "away" ? "took away" : what == "close" ? "closed" : "tapped") << " " << id << '\n';
        return s;
    }
    if (what == "screen") {
        // A missing or unreadable size stays empty, so "ads screen 720" ends in the same error as
        // a size of 0.
        const std::optional<int> w = words.size() > 2 ? parse_int(words[2]) : std::nullopt;
        const std::optional<int> h = words.size() > 3 ? parse_int(words[3]) : std::nullopt;
        if (!w || !h || *w < 1 || *h < 1) return Status::error("expected \"ads screen W H\" with sizes of 1 or more");
        ads->set_screen(*w, *h);
        return Status::ok();
    }
    engine::AdNetwork network;
    if (!engine::parse_network(what, network)) {
        return Status::error("expected list, close, click, away, screen or a network (admob, audience, video), got \"" + what + "\"");
    }
    engine::FillMode mode;
    if (words.size() != 3 || !engine::parse_fill_mode(words[2], mode)) {
        return Status::error("expected \"ads " + what + " fill|fail|silent|inventory\"");
    }
    ads->set_mode(network, mode);
    return Status::ok();
}

}  // namespace app
