/*
 * Adds the interface component types to the registry passed in and keeps no state of its own. A
 * new component class needs its own add line in this function before the call makes it known to
 * that registry.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/load_progress.h"
#include "engine/ui/paged_slider.h"
#include "engine/ui/panel_switch.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

void register_ui_types(TypeRegistry& types) {
    types.add<RectTransform>();
    types.add<Canvas>();
    types.add<Image>();
    types.add<RawImage>();
    types.add<Text>();
    types.add<Button>();
    types.add<Slider>();
    types.add<PagedSlider>();
    types.add<LoadProgress>();
    types.add<PanelSwitch>();
}

}  // namespace engine
