/*
 * Turns the trigger events of one zone into changes of the level's parking gauge. Entering sets
 * the look, the sound and the image; each stay call adds to the gauge and redraws it; leaving
 * empties it. The three handlers share one filter, which also establishes that gm is set, so the
 * code behind it uses gm unchecked.
 */
#include "game/level_objects/parking_manager.h"

#include "engine/core/type_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/level_link/level_link.h"
#include "game/level_link/scene_names.h"

void Parking_Manager::reflect(engine::TypeBuilder<Parking_Manager>& t) {
    t.field("parkingFillImage", &Parking_Manager::parkingFillImage);
    t.field("greanTexture", &Parking_Manager::greanTexture);
    t.field("yallowTexture", &Parking_Manager::yallowTexture);
    t.read_only("gm", &Parking_Manager::gm);
}

namespace {

// Added once per stay call: 100 calls ask the level for 0.3 in all.
constexpr double kFillPerStay = 0.003;

}  // namespace

void Parking_Manager::start() { gm = LevelLink::find(world()); }

// Applies to leaving as well: an exit after the level has stopped being live is ignored, so gauge,
// texture and image stay as they were.
bool Parking_Manager::truck_base_while_live(const engine::Component& other) const {
    return other.game_object().name() == scene_names::kBaseCollider && gm && gm->level_live();
}

void Parking_Manager::show_texture(const std::string& texture) {
    if (auto* renderer = game_object().get_component<engine::MeshRenderer>()) renderer->material().mainTexture = texture;
}

// The level's own gauge image shows it already; a zone pointed at another image shows it there too.
void Parking_Manager::show_progress() {
    if (parkingFillImage) parkingFillImage->set_fill(gm->parking_progress());
}

void Parking_Manager::on_trigger_enter(engine::Component& other) {
    if (!truck_base_while_live(other)) return;
    show_texture(yallowTexture);
    gm->play_parking_sound();
    if (parkingFillImage) parkingFillImage->set_enabled(true);
}

void Parking_Manager::on_trigger_stay(engine::Component& other) {
    if (!truck_base_while_live(other)) return;
    gm->fill_parking(kFillPerStay);
    show_progress();
}

void Parking_Manager::on_trigger_exit(engine::Component& other) {
    if (!truck_base_while_live(other)) return;
    show_texture(greanTexture);
    // Emptied before the redraw, so that the image takes the new value and not the last fill.
    gm->empty_parking();
    show_progress();
    if (parkingFillImage) parkingFillImage->set_enabled(false);
    gm->stop_ui_sound();
}
