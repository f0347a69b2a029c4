// WheelCameraMount: marks the child of a truck where the driving camera sits in its wheel view.
// The camera becomes a child of this object while that view is on, so a child here tells other
// code the wheel view is showing. Leans on engine/core reflection only.
#pragma once

#include "engine/core/component.h"

namespace engine {

class WheelCameraMount : public Component {
    CONVOY_COMPONENT(WheelCameraMount)
};

}  // namespace engine
