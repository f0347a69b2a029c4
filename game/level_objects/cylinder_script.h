// CylinderScript: the chain of checkpoint markers under one parent. The markers show one at a
// time; an entry into the shown one (reported by ScriptOnCylinder) plays the parent's sound and
// moves the chain on once per frame, however many markers were entered.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

class CylinderScript : public engine::Component {
    CONVOY_COMPONENT(CylinderScript)

public:
    std::vector<engine::Ref<engine::GameObject>> points;
    int i = 0;  // the marker now shown
    bool isTrigger = false;

    void start() override;
    void update() override;

private:
    void advance();
};
