// LevelStripSlider: the level selection's paged slider with the game's one addition,
// MovetoUnlock, which glides the strip to the slide after the furthest level completed (read
// from "noOfunlocklevels"). Leans on engine/ui's PagedSlider and the saved progress.
#pragma once

#include "engine/ui/paged_slider.h"

class LevelStripSlider : public engine::PagedSlider {
    CONVOY_COMPONENT(LevelStripSlider)

public:
    void MovetoUnlock();
};
