// LevelManager: switches on the level and the truck chosen in the menu and sets the level's
// score, time limit and briefing text from the level table. A stored level or truck the scene
// does not hold falls back to level 1 / truck 0, written back so the whole visit agrees.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class GameManager;

class LevelManager : public engine::Component {
    CONVOY_COMPONENT(LevelManager)

public:
    std::vector<engine::Ref<engine::GameObject>> level;
    std::vector<engine::Ref<engine::GameObject>> names;
    engine::Ref<engine::GameObject> rccMainCamera;
    int levelScore = 0;
    int levelTime = 0;
    engine::Ref<engine::Text> levelText;
    engine::Ref<GameManager> gmScript;

    void LevelManager_Function();

private:
    // Set when the class is initialised; nothing reads it.
    static constexpr int noOfCars = 2;
    int levelIndex = 0;
    int carIndex = 0;

    static int truck_count(const engine::GameObject* level_object);
    void choose_valid_level_and_truck();
    void apply_level_table();
};
