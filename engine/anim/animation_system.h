// AnimationSystem: the world's animator controller library. It loads a controller by name from
// world.assets_dir()/anim/NAME.json on first use and keeps it, so every Animator naming it shares
// one parsed copy. Keyed by the file, so a test that moves the assets dir gets that dir's files.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/core/status.h"
#include "engine/core/world_system.h"

namespace engine {

class World;

class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World& world) : m_world(world) {}

    // A bad name, a missing file or a bad controller comes back as the load's own message.
    Status controller(std::string_view name, std::shared_ptr<const AnimatorController>& out);
    std::filesystem::path controller_file(std::string_view name) const;

private:
    World& m_world;
    // Failures are not kept: a fixed file loads on the next attempt.
    std::map<std::filesystem::path, std::shared_ptr<const AnimatorController>> m_cache;
};

}  // namespace engine
