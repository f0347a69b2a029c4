/*
 * Turns a controller name into a shared, parsed controller: the name is checked, made into a path
 * and looked up in the cache, and only a miss reads the disk.
 */
#include "engine/anim/animation_system.h"

#include <string>

#include "engine/core/world.h"

namespace engine {

std::filesystem::path AnimationSystem::controller_file(std::string_view name) const {
    return m_world.assets_dir() / "anim" / (std::string(name) + ".json");
}

Status AnimationSystem::controller(std::string_view name, std::shared_ptr<const AnimatorController>& out) {
    // Names stay inside the anim folder.
    if (name.empty() || name.find("..") != std::string_view::npos) {
        return Status::error("bad animator controller name \"" + std::string(name) + "\"");
    }
    const std::filesystem::path file = controller_file(name);
    // A hit never looks at the disk, so a file edited after its first load keeps its old content
    // here.
    if (auto it = m_cache.find(file); it != m_cache.end()) {
        out = it->second;
        return Status::ok();
    }
    std::error_code ec;
    // With an error_code, a failed lookup gives false instead of throwing and ends in the same
    // message.
    if (!std::filesystem::exists(file, ec)) {
        return Status::error("no animator controller \"" + std::string(name) + "\" (" + file.string() + ")");
    }
    std::shared_ptr<const AnimatorController> loaded;
    if (Status s = AnimatorController::load(file, loaded); !s) return s;
    m_cache.emplace(file, loaded);
    out = std::move(loaded);
    return Status::ok();
}

}  // namespace engine
