// PlatformSystem: keeps the front end's platform inside the world it serves, so the world's host
// lives exactly as long as the world and nobody has to keep the two side by side. Leans on
// engine/platform's facade and the engine's WorldSystem hook (it takes no part in the frame).
#pragma once

#include <memory>

#include "engine/core/world_system.h"
#include "engine/platform/platform.h"

namespace app {

class PlatformSystem final : public engine::WorldSystem {
public:
    explicit PlatformSystem(std::unique_ptr<engine::Platform> platform);

    engine::Platform& platform() { return *m_platform; }
    // The windowed front end swaps its platform in and the headless one back.
    void set_platform(std::unique_ptr<engine::Platform> platform) { m_platform = std::move(platform); }

private:
    std::unique_ptr<engine::Platform> m_platform;
};

}  // namespace app
