// The scenario runner's "ads" command: lists the ads on screen, closes, taps or takes away one
// (the topmost full-screen ad when no id is given), forces a network to fill, fail or stay silent,
// and sets the screen size the ads are laid out on (to turn the screen). Leans on engine/ads_sdk.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/status.h"

namespace engine {
class World;
}

namespace app {

engine::Status run_ad_command(engine::World& world, const std::vector<std::string>& words, std::ostream& out);

}  // namespace app
