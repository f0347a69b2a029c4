#include "game/menu/level_strip_slider.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/progress/progress.h"

void LevelStripSlider::reflect(engine::TypeBuilder<LevelStripSlider>& t) {
    t.base<engine::PagedSlider>();
    t.op("MovetoUnlock", &LevelStripSlider::MovetoUnlock);
}

// The targets are tenths: one slide apart on an eleven-slide strip; above 1 the strip stays on
// its last slide.
void LevelStripSlider::MovetoUnlock() {
    const int n = world().store().get_int(Progress::kUnlockedLevelsKey);
    glide = true;
    if (n >= 0 && n <= 12) glideTarget = static_cast<float>((n + 1) / 10.0);
}
