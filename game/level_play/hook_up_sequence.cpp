#include "game/level_play/hook_up_sequence.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/vehicle/dashboard_button.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/level_link/scene_names.h"
#include "game/level_objects/airplane_script.h"
#include "game/level_objects/light_controller.h"
#include "game/level_play/cargo_bodies.h"
#include "game/level_play/game_manager.h"

using engine::GameObject;
using namespace scene_names;

namespace {

// The rig's camera: higher and further back than the truck's, to keep the trailer in view.
constexpr double kRigCameraHeight = 6;
constexpr double kRigCameraDistance = 19;

engine::DrivingCamera* driving_camera(const engine::Ref<GameObject>& camera) {
    return camera ? camera->get_component<engine::DrivingCamera>() : nullptr;
}

}  // namespace

engine::Routine HookUpSequence::run() {
    GameManager& gm = m_level;
    engine::World& w = gm.world();
    park_camera_behind_truck();
    if (gm.padeImage) gm.padeImage->game_object().set_active(true);
    set_fade(0);
    co_await engine::next_frame();

    // The first frame past full black goes straight on behind the screen.
    for (double fade = 0;;) {
        fade += w.time().delta_time();
        if (fade > 1) break;
        set_fade(fade);
        co_await engine::next_frame();
    }
    engine::Ref<GameObject> gear_button = behind_black_screen();
    co_await engine::next_frame();

    if (gm.playerCar) w.destroy(*gm.playerCar);
    co_await engine::next_frame();

    swap_in_rig(gear_button.get());
    co_await engine::next_frame();

    // Level 1 only, kept: the first drive's view of the new rig eases in from here.
    if (gm.level() == 1 && gm.rccMainCamera) gm.rccMainCamera->transform().translate({5, 5, 0}, true);
    make_cargo_live();
    if (auto* camera = w.find_object_of_type<engine::DrivingCamera>()) {
        camera->set_distance(kRigCameraDistance);
        camera->set_height(kRigCameraHeight);
    }
    co_await engine::wait_seconds(1);

    if (gm.levelNameObj) {
        if (GameObject* points = gm.levelNameObj->find_child(kPoints)) points->set_active(true);
    }
    if (gm.padeImage) gm.padeImage->set_enabled(false);
    if (auto* settings = engine::vehicle_settings(w)) settings->set_run_engine_at_awake(false);
    set_fade(1);
    co_await engine::next_frame();

    // The fade image is off already: this count back only holds the aircraft about a second more,
    // which the level-1 flight is timed to.
    for (double fade = 1;;) {
        fade -= w.time().delta_time();
        if (fade < 0) break;
        set_fade(fade);
        co_await engine::next_frame();
    }
    restart_aircraft();
}

// The camera must outlive the old truck, which it may be riding on.
void HookUpSequence::park_camera_behind_truck() {
    GameManager& gm = m_level;
    if (auto* driving = driving_camera(gm.rccMainCamera)) driving->set_enabled(false);
    if (!gm.rccMainCamera || !gm.playerCar) return;
    gm.rccMainCamera->set_parent(nullptr);
    if (GameObject* spot = gm.playerCar->find_child(kCamPos)) {
        gm.rccMainCamera->transform().set_position(spot->transform().position());
        gm.rccMainCamera->transform().set_rotation(spot->transform().rotation());
    }
}

void HookUpSequence::set_fade(double alpha) {
    if (m_level.padeImage) m_level.padeImage->color = engine::Color{0, 0, 0, alpha};
}

// Returns the gear button, hidden until the rig is in.
engine::Ref<GameObject> HookUpSequence::behind_black_screen() {
    GameManager& gm = m_level;
    gm.m_guidance.screen_black();
    if (gm.trailerAtachingBar) gm.trailerAtachingBar->set_enabled(false);
    if (gm.Trailer) gm.world().destroy(*gm.Trailer);
    engine::Ref<GameObject> gear_button = gm.world().find(kGearButton);
    if (gear_button) {
        auto* image = gear_button->get_component<engine::Image>();
        auto* dashboard = gear_button->get_component<engine::DashboardButton>();
        // The truck leaves the hook-up in a forward gear.
        if (image && dashboard && image->sprite == kReverseGearSprite) dashboard->ChangeGear();
    }
    // Lifted a little, so that the cargo drops onto the new trailer when it goes live.
    if (gm.assests) {
        engine::Vec3 p = gm.assests->transform().position();
        p.y += 0.5;
        gm.assests->transform().set_position(p);
    }
    if (gear_button) gear_button->set_active(false);
    return gear_button;
}

void HookUpSequence::swap_in_rig(GameObject* gear_button) {
    GameManager& gm = m_level;
    engine::World& w = gm.world();
    if (gear_button) gear_button->set_active(true);
    GameObject* after = w.find(kAfter);
    GameObject* rig = nullptr;
    const int truck = gm.selected_truck();
    if (truck == kHeavyTruck) {
        // The heavy truck brings its own cargo on its own trailer.
        if (gm.assests) w.destroy(*gm.assests);
        GameObject* group = after ? after->find_child(kHeavyTruckRig) : nullptr;
        rig = group ? group->find_child(kHeavyTruckRig) : nullptr;
        if (group) {
            group->set_active(true);
            if (GameObject* cargo = group->find_child(kHeavyTruckCargo)) {
                for (const auto& piece : cargo->children()) cargo_bodies::give_material(*piece, gm.material);
            }
        }
    } else if (after) {
        rig = after->child(static_cast<std::size_t>(std::max(truck, 0)));
    }
    if (!rig) {
        w.log().write("GameManager: no prepared rig under \"After\" for truck " + std::to_string(truck));
        return;
    }
    gm.playerCar = rig;
    gm.lightcontroller = rig->get_component_in_children<LightController>(true);
    if (auto* settings = engine::vehicle_settings(w)) settings->set_run_engine_at_awake(true);
    rig->set_active(true);
    if (auto* driving = driving_camera(gm.rccMainCamera)) {
        driving->set_target(rig);
        driving->set_height(kRigCameraHeight);
        driving->set_distance(kRigCameraDistance);
        driving->set_enabled(true);
    }
}

void HookUpSequence::make_cargo_live() {
    GameManager& gm = m_level;
    if (!gm.assests) return;
    for (const auto& piece : gm.assests->children()) {
        cargo_bodies::make_live(*piece);
        cargo_bodies::give_material(*piece, gm.material);
    }
}

void HookUpSequence::restart_aircraft() {
    GameObject* plane = m_level.world().find(kAirPlane);
    if (!plane) return;
    const int level = m_level.level();
    if (level != 1 && level != 2) return;
    auto* script = plane->get_component<AirplaneScript>();
    if (auto* sound = plane->get_component<engine::AudioSource>()) sound->set_enabled(true);
    if (!script) return;
    script->set_enabled(true);
    if (level == 1) {
        // Level 1's plane stopped after its first lap; it sets off again from the first point.
        script->index = 0;
        script->speed = 50;
        script->i += 1;
    }
}
