/*
 * Reads the ad inventory from a JSON file into plain structs, checking types and ranges on the
 * way. load() parses the text, then hands each of the three networks to read_stock(), which hands
 * each creative to read_creative(); both rest on the two small field readers. A JsonPlace travels
 * down with the data, so an error names the spot where it arose, and the first error ends the
 * load. Absent optional fields keep the defaults of the structs.
 */
#include "engine/ads_sdk/ad_inventory.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/json_place.h"

namespace engine {
namespace {

using nlohmann::json;

// An absent key is no error and leaves out as it was. Both bounds are inclusive, and out is
// written after the checks have passed.
Status read_number(const json& j, const JsonPlace& at, const char* key, double lo, double hi, double& out) {
    if (!j.contains(key)) return Status::ok();
    const json& v = j[key];
    if (!v.is_number()) return at.at(key).fail("expected a number");
    const double d = v.get<double>();
    if (d < lo || d > hi) return at.at(key).fail("expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = d;
    return Status::ok();
}

Status read_text(const json& j, const JsonPlace& at, const char* key, std::string& out) {
    if (!j.contains(key)) return Status::ok();
    if (!j[key].is_string()) return at.at(key).fail("expected a string");
    out = j[key].get<std::string>();
    return Status::ok();
}

Status read_creative(const json& j, const JsonPlace& at, AdCreative& c) {
    if (!j.is_object()) return at.fail("expected a creative object");
    // Pairs each JSON key with the field it fills, so one loop reads them all; a new text field
    // needs just a row here.
    const std::pair<const char*, std::string*> texts[] = {
        {"name", &c.name},       {"headline", &c.headline}, {"body", &c.body},   {"call_to_action", &c.call_to_action},
        {"advertiser", &c.advertiser}, {"price", &c.price}, {"store", &c.store}, {"icon", &c.icon},
        {"image", &c.image},     {"ad_choices", &c.ad_choices}, {"link", &c.link}};
    for (const auto& [key, out] : texts) {
        if (Status s = read_text(j, at, key, *out); !s) return s;
    }
    // The lower bound lets a file write -1, which is also the default, for an ad without a rating.
    if (Status s = read_number(j, at, "star_rating", -1, 100, c.star_rating); !s) return s;
    return read_number(j, at, "video_seconds", 1, 120, c.video_seconds);
}

Status read_stock(const json& doc, const JsonPlace& root, const char* key, NetworkStock& out) {
    if (!doc.contains(key)) return root.at(key).fail("missing network");
    const json& j = doc[key];
    const JsonPlace at = root.at(key);
    if (!j.is_object()) return at.fail("expected a network object");
    if (Status s = read_number(j, at, "fill_rate", 0, 1, out.fill_rate); !s) return s;
    if (Status s = read_number(j, at, "latency_min", 0, 600, out.latency_min); !s) return s;
    // Must follow the read of latency_min, whose value is the lower bound here: with latency_min
    // 2, a latency_max of 1.5 in the file is refused.
    if (Status s = read_number(j, at, "latency_max", out.latency_min, 600, out.latency_max); !s) return s;
    if (Status s = read_text(j, at, "failure_message", out.failure_message); !s) return s;
    if (j.contains("placements")) {
        const json& p = j["placements"];
        if (!p.is_array()) return at.at("placements").fail("expected an array of placement names");
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (!p[i].is_string()) return at.at("placements").at(i).fail("expected a placement name");
            out.placements.push_back(p[i].get<std::string>());
        }
    }
    // Unlike the placements, creatives are required: AdNetworks::request() takes an index modulo
    // the list's size, which would divide by zero on an empty list.
    if (!j.contains("creatives") || !j["creatives"].is_array() || j["creatives"].empty()) {
        return at.at("creatives").fail("expected a non-empty array of creatives");
    }
    const json& list = j["creatives"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        AdCreative c;
        if (Status s = read_creative(list[i], at.at("creatives").at(i), c); !s) return s;
        out.creatives.push_back(std::move(c));
    }
    return Status::ok();
}

}  // namespace

Status AdInventory::load(const std::filesystem::path& file, AdInventory& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Status::error(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    json doc;
    if (Status s = JsonPlace::parse(text.str(), file.string(), doc); !s) return s;
    const JsonPlace root{file.string(), ""};
    if (!doc.is_object()) return root.fail("expected an object with admob, audience and video");
    // Filled apart from out and moved over at the end, so a failed load leaves the caller's
    // inventory untouched.
    AdInventory built;
    if (doc.contains("seed")) {
        // Refuses negative and fractional values such as -1 or 1.5; without the key the seed stays
        // 1.
        if (!doc["seed"].is_number_unsigned()) return root.at("seed").fail("expected a whole number");
        built.seed = doc["seed"].get<unsigned long long>();
    }
    if (Status s = read_stock(doc, root, "admob", built.admob); !s) return s;
    if (Status s = read_stock(doc, root, "audience", built.audience); !s) return s;
    if (Status s = read_stock(doc, root, "video", built.video); !s) return s;
    out = std::move(built);
    return Status::ok();
}

}  // namespace engine
