// SceneLoader: builds a scene from its JSON file, with prefabs (assets/prefabs/NAME.json) merged
// under per-instance overrides, references by object path and component fields by name. Any
// problem stops the load with the file, the JSON path and what is wrong; the scene is then
// discarded whole, never used half built. Files are read as JsonPlace's stream of values straight
// into definitions (each prefab once), so no tree of a whole file is ever held.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/status.h"

namespace engine {

class Scene;
class World;

class SceneLoader {
public:
    explicit SceneLoader(World& world) : m_world(world) {}

    // Fills scene (not yet live) from file.
    Status load(const std::filesystem::path& file, Scene& scene);
    // The same from text already in memory; name stands for the file in messages.
    Status load_text(const std::string& text, const std::string& name, Scene& scene);

private:
    World& m_world;
};

}  // namespace engine
