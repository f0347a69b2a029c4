// TyreRotation: spins a wheel or similar part about its own sideways axis at a fixed rate per
// physics step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"

class TyreRotation : public engine::Component {
    CONVOY_COMPONENT(TyreRotation)

public:
    static constexpr double kDegreesPerStep = 7;

    void fixed_update() override;
};
