// LoadProgress: puts the progress of the scene load under way on its object's Slider each frame
// (0 to 1 while the next scene is prepared), so a loading screen shows how far the load has come
// without game code watching it. Leans on engine/core's World (pending load) and the Slider.
#pragma once

#include "engine/core/component.h"

namespace engine {

class LoadProgress : public Component {
    CONVOY_COMPONENT(LoadProgress)

public:
    void update() override;
};

}  // namespace engine
