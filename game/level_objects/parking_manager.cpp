#include "game/level_objects/parking_manager.h"

#include "engine/core/type_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/level_play/game_manager.h"

void Parking_Manager::reflect(engine::TypeBuilder<Parking_Manager>& t) {
    t.field("parkingFillImage", &Parking_Manager::parkingFillImage);
    t.field("greanTexture", &Parking_Manager::greanTexture);
    t.field("yallowTexture", &Parking_Manager::yallowTexture);
    t.read_only("gm", &Parking_Manager::gm);
}

void Parking_Manager::start() {
    engine::GameObject* holder = world().find("Game_Manager");
    gm = holder ? holder->get_component<GameManager>() : nullptr;
}

bool Parking_Manager::truck_base_while_live(const engine::Component& other) const {
    return other.game_object().name() == "Base_Collider" && gm && gm->isGame;
}

void Parking_Manager::show_texture(const std::string& texture) {
    if (auto* renderer = game_object().get_component<engine::MeshRenderer>()) renderer->material().mainTexture = texture;
}

void Parking_Manager::on_trigger_enter(engine::Component& other) {
    if (!truck_base_while_live(other)) return;
    show_texture(yallowTexture);
    gm->UI_Sound(gm->parkingAudio);
    if (parkingFillImage) parkingFillImage->set_enabled(true);
}

void Parking_Manager::on_trigger_stay(engine::Component& other) {
    if (!truck_base_while_live(other)) return;
    if (parkingFillImage) parkingFillImage->add_fill(0.003);
}

void Parking_Manager::on_trigger_exit(engine::Component& other) {
    if (!truck_base_while_live(other)) return;
    show_texture(greanTexture);
    if (parkingFillImage) {
        parkingFillImage->set_fill(0);
        parkingFillImage->set_enabled(false);
    }
    if (gm->audioSource) gm->audioSource->stop();
}
