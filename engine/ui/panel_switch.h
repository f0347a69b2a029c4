// PanelSwitch: lets a scene's button show or hide the object the switch sits on (a panel), for
// panels that no game operation opens. Leans on engine/core's reflection only.
#pragma once

#include "engine/core/component.h"

namespace engine {

class PanelSwitch : public Component {
    CONVOY_COMPONENT(PanelSwitch)

public:
    void Show();
    void Hide();
};

}  // namespace engine
