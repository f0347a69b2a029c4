// The simulated video ad network: listeners, initialising with a game identifier and test mode,
// placements reported ready once their video is cached, and a show that plays the video as a
// full-screen overlay (skippable after a few seconds unless rewarded) and reports how it ended.
// The network caches again after every show, so a placement becomes ready again by itself.
#pragma once

#include <string>

#include "engine/ads_sdk/video_listener.h"

namespace engine {

class World;

namespace video {

void add_listener(World& world, VideoListener& listener);
void remove_listener(World& world, VideoListener& listener);
// The game identifier is the network's form: digits only.
void initialize(World& world, const std::string& game_id, bool test_mode);
bool is_initialized(const World& world);
bool is_ready(const World& world, const std::string& placement);
// Plays the placement if it is ready; a placement that is not ready finishes at once as failed.
void show(World& world, const std::string& placement);
// The placement that is skippable (not rewarded): any but the ones named rewarded in the inventory.
bool rewarded_placement(const std::string& placement);

}  // namespace video
}  // namespace engine
