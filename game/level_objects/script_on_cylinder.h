// ScriptOnCylinder: sits on one checkpoint marker, whose trigger volume reports any collider that
// enters; it tells the chain's CylinderScript on its own object or the nearest one above it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"

class ScriptOnCylinder : public engine::Component {
    CONVOY_COMPONENT(ScriptOnCylinder)

public:
    void on_trigger_enter(engine::Component& other) override;
};
