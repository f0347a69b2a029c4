// LevelLink: the one way a level object talks to the level it stands in. The level controller
// implements it; zones, hazards and scenery find it once, when their scene starts, on the object the
// scene names "Game_Manager", and neither side links the other's room. Leans on engine/core only.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Why a level failed. The numbers are the codes the failure panel keeps its reason texts under.
enum class FailureReason { CargoStruck = 1, Mine = 2, TimeOut = 3, AnimalKilled = 4 };

class LevelLink : public engine::Component {
public:
    // How a reference to the link reads in a scene's fields; the controller has its own name.
    static constexpr const char* type_name = "LevelLink";

    // The level of this scene, on the object named "Game_Manager"; null when the scene has none.
    static LevelLink* find(const engine::World& world);

    // True while the level runs: zones fill and hazards act only then.
    virtual bool level_live() const = 0;
    // The first hazard to fire takes the level off live before its timed failure, so that exactly
    // one outcome happens; the failure itself follows through fail_level.
    virtual void stop_level() = 0;
    virtual void fail_level(FailureReason reason) = 0;

    // The hook-up markers' verdict on whether the truck stands in hook-up position.
    virtual void report_hooked_up(bool in_position) = 0;

    // The destination's parking gauge, 0 to 1; a full gauge completes the level.
    virtual double parking_progress() const = 0;
    virtual void fill_parking(double step) = 0;
    virtual void empty_parking() = 0;
    // The destination's arrival clip on the level's interface player, and silencing that player.
    virtual void play_parking_sound() = 0;
    virtual void stop_ui_sound() = 0;

    // The truck being driven (a cargo hit takes its controls away) and the active level's object.
    virtual engine::GameObject* driven_truck() const = 0;
    virtual engine::GameObject* level_object() const = 0;
};
