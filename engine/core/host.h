// Host: what the platform does for the game outside the simulation: open a link. The headless
// stand-in records links; the windowed one hands them to the system without a shell.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Host {
public:
    virtual ~Host() = default;
    virtual void open_link(const std::string& url) = 0;
};

// Only the schemes the game uses: https pages and the store's own market:// links.
bool link_allowed(std::string_view url);

}  // namespace engine
