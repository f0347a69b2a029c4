// MobileButtons: the driving canvas's hook for buttons that act on the scene's vehicle rig
// rather than on one vehicle (the camera button). Leans on engine/core and DrivingCamera.
#pragma once

#include "engine/core/component.h"

namespace engine {

class MobileButtons : public Component {
    CONVOY_COMPONENT(MobileButtons)

public:
    // The scene's driving camera moves to its next view; nothing happens when there is none.
    void ChangeCamera();
};

}  // namespace engine
