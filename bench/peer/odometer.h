// Odometer: the metres its object's origin travels over the ground, summed once per frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/vec3.h"

namespace peer {

class Odometer final : public engine::Component {
    CONVOY_COMPONENT(Odometer)

public:
    double distance = 0;

    void start() override;
    void update() override;

private:
    engine::Vec3 m_last;
};

}  // namespace peer
