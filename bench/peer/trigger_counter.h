// TriggerCounter: on a trigger volume of the peer workload, counts the truck's chassis entering
// and leaving it (the chassis box, not the wheels, which meet trigger volumes too).
#pragma once

#include <string>

#include "engine/core/component.h"

namespace peer {

class TriggerCounter final : public engine::Component {
    CONVOY_COMPONENT(TriggerCounter)

public:
    std::string chassis = "Truck";
    int enters = 0;
    int exits = 0;

    void on_trigger_enter(engine::Component& other) override;
    void on_trigger_exit(engine::Component& other) override;

private:
    bool is_chassis(engine::Component& other) const;
};

}  // namespace peer
