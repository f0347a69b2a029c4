// barierrScript: a barrier gate whose arm lifts when anything enters its volume; the gate's
// animation may call ll at its end to reset the animator.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

class barierrScript : public engine::Component {
    CONVOY_COMPONENT(barierrScript)

public:
    engine::Ref<engine::Animator> anim;

    static constexpr const char* kEnter = "Enter";
    static constexpr const char* kExit = "Exit";

    void on_trigger_enter(engine::Component& other) override;
    void ll();
};
