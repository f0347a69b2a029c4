// AdInventory: the test inventory the simulated networks serve from (house ads for the game's own
// trucks and levels): per network its fill rate, latency, failure message and creatives, and the
// seed of the draws. Read from assets/ads/inventory.json or a file given for the run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/status.h"

namespace engine {

// One house ad: the parts a native ad shows and what a full-screen or banner ad displays.
struct AdCreative {
    std::string name;
    std::string headline;
    std::string body;
    std::string call_to_action;
    std::string advertiser;
    std::string price;
    std::string store;
    double star_rating = -1;  // negative: the ad has no rating
    std::string icon;         // texture names; empty: the part is absent
    std::string image;
    std::string ad_choices;
    std::string link;
    double video_seconds = 15;
};

struct NetworkStock {
    double fill_rate = 1;
    double latency_min = 0.5;
    double latency_max = 1.5;
    std::string failure_message = "No fill";
    // The video network's placements, reported ready after initialising.
    std::vector<std::string> placements;
    std::vector<AdCreative> creatives;
};

struct AdInventory {
    unsigned long long seed = 1;
    NetworkStock admob;
    NetworkStock audience;
    NetworkStock video;

    // A clear message naming the file and the place when the file is missing or wrong.
    static Status load(const std::filesystem::path& file, AdInventory& out);
};

}  // namespace engine
