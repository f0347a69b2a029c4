// HoodCameraMount: marks the child of a truck where the driving camera sits in its hood view.
// The camera becomes a child of this object while that view is on, so a child here tells other
// code the hood view is showing. Leans on engine/core reflection only.
#pragma once

#include "engine/core/component.h"

namespace engine {

class HoodCameraMount : public Component {
    CONVOY_COMPONENT(HoodCameraMount)
};

}  // namespace engine
