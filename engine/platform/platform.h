// Platform facade: the front end's window, events and system services. The headless stand-in
// (null/) records opened links and has no window; the window's SDL backend is in sdl/.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/host.h"

namespace engine {

// The platform services a front end offers beyond the simulation.
class Platform : public Host {
public:
    // Links handed to the system so far, in order (what a test or the runner can check).
    virtual const std::vector<std::string>& opened_links() const = 0;
};

std::unique_ptr<Platform> make_headless_platform();

}  // namespace engine
