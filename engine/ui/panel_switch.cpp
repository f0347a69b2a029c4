/*
 * Registers two operations that set the active state of the object carrying the component, so
 * either can be called by name.
 */
#include "engine/ui/panel_switch.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace engine {

void PanelSwitch::reflect(TypeBuilder<PanelSwitch>& t) {
    t.op("Show", &PanelSwitch::Show);
    t.op("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::Show() { game_object().set_active(true); }

void PanelSwitch::Hide() { game_object().set_active(false); }

}  // namespace engine
