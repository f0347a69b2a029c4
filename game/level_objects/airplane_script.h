// AirplaneScript: the aircraft that flies its route of points over levels 1 and 2. The level set-up
// and the hook-up switch it on and restart its route through these fields; the flight itself
// comes with the moving scenery.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"

class AirplaneScript : public engine::Component {
    CONVOY_COMPONENT(AirplaneScript)

public:
    int index = 0;   // the route point flown to next
    float speed = 0;
    int i = 0;       // loops flown
};
