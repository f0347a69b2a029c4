#include "game/level_play/camera_cycle.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/mobile_buttons.h"
#include "game/level_link/scene_helpers.h"
#include "game/level_link/scene_names.h"
#include "game/level_play/game_manager.h"

using engine::GameObject;

namespace {

// Five steps although the driving camera has four modes of its own: the cycle players know comes
// back to the back view only every fifth press.
constexpr int kSteps = 5;

}  // namespace

void CameraCycle::next_view(int& step) {
    GameManager& gm = m_level;
    if (!gm.playerCar || !gm.rccMainCamera) return;
    GameObject& camera = *gm.rccMainCamera;
    auto* driving = camera.get_component<engine::DrivingCamera>();
    auto ride = [&](GameObject* spot) {
        if (driving) driving->set_enabled(false);
        if (!spot) return;
        camera.set_parent(spot, false);
        camera.transform().set_local_position({});
        camera.transform().set_local_rotation(engine::Quat::identity());
    };
    switch (step) {
        case 0: ride(scene_helpers::find_descendant(*gm.playerCar, scene_names::kBackCam)); break;
        case 1: ride(scene_helpers::find_descendant(*gm.playerCar, scene_names::kFrontCam)); break;
        default: {
            // Not detached from the truck: from now on the driving camera places it.
            if (driving) driving->set_enabled(true);
            // The package's on-screen buttons on the first canvas pass the request on.
            auto* canvas = gm.world().find_object_of_type<engine::Canvas>();
            auto* buttons = canvas ? canvas->game_object().get_component<engine::MobileButtons>() : nullptr;
            if (buttons) buttons->ChangeCamera();
        }
    }
    step = (step + 1) % kSteps;
}
