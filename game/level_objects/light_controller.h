// LightController: the truck's lights and its own sounds (horn, indicators, wipers, radio). The
// blinking and the sound objects come with their own work; until then the operations the panels
// call are here and note themselves in the log.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"

class LightController : public engine::Component {
    CONVOY_COMPONENT(LightController)

public:
    void playHornSound();
    void doubleIndicators();
    void leftIndOn();
    void rightIndOn();

private:
    void note(const char* operation);
};
