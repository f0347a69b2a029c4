#include "engine/ui/load_progress.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"

namespace engine {
namespace {

// A load reports 0.9 once the scene is prepared; the switch follows at the end of that frame.
constexpr double kPrepared = 0.9;

}  // namespace

void LoadProgress::reflect(TypeBuilder<LoadProgress>&) {}

void LoadProgress::update() {
    auto load = world().pending_load();
    auto* bar = game_object().get_component<Slider>();
    if (!load || !bar) return;
    bar->set_value_without_notify(std::clamp(load->progress() / kPrepared, 0.0, 1.0));
}

}  // namespace engine
