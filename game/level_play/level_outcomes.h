// LevelOutcomes: the one outcome of a level visit. A failure shows its reason and silences the
// truck at once; a completion waits a second for the parking gauge to stay full, then scores the
// level (its score plus 5 per second left), pays and marks it, and shows the complete panel, or
// the rate-us prompt on every second completion while the player has not rated. Whichever acts
// first takes the level off live, so the other finds it over. Leans on the controller's panels,
// texts and sounds, LevelAds and the saved progress.
#pragma once

#include "engine/core/routine.h"

class GameManager;

class LevelOutcomes {
public:
    explicit LevelOutcomes(GameManager& level) : m_level(level) {}

    void fail(int reason);
    // Started on every frame that sees the parking gauge full.
    engine::Routine complete_if_still_parked();
    void freeze_truck();

private:
    GameManager& m_level;

    void show_reason(int reason);
    void silence_truck();
};
