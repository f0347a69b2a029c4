// CheckForTruck: the approach check at the trailer. A truck base arriving more than 45 degrees
// off the zone's heading brings up a message; otherwise the zone's first child shows.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

class CheckForTruck : public engine::Component {
    CONVOY_COMPONENT(CheckForTruck)

public:
    engine::Ref<engine::GameObject> messagePanel;

    void on_trigger_enter(engine::Component& other) override;
    void on_trigger_exit(engine::Component& other) override;

    // Degrees between two headings the short way round, 0 to 180.
    static double heading_difference(double a, double b);
};
