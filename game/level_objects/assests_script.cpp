/*
 * Turns a cargo hit into a failure in two stages: the collision stops the level and disables the
 * camera and the truck's controller at once, and the delayed Show reports the reason. Stopping the
 * level first makes further hits drop out at the level_live test.
 */
#include "game/level_objects/assests_script.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level_link/level_link.h"
#include "game/level_link/scene_helpers.h"

void AssestsScript::reflect(engine::TypeBuilder<AssestsScript>& t) {
    t.field("gameOverPanel", &AssestsScript::gameOverPanel);
    t.field("rccMainCamera", &AssestsScript::rccMainCamera);
    // This name is the string the collision handler passes to invoke, so the two must change
    // together.
    t.op("Show", &AssestsScript::Show);
}

void AssestsScript::start() { m_level = LevelLink::find(world()); }

void AssestsScript::on_collision_enter(const engine::Collision& collision) {
    if (!collision.other || !collision.other->compare_tag(kCargoTag)) return;
    if (!m_level || !m_level->level_live()) return;
    m_level->stop_level();
    scene_helpers::set_component_enabled<engine::DrivingCamera>(rccMainCamera.get(), false);
    scene_helpers::set_component_enabled<engine::VehicleController>(m_level->driven_truck(), false);
    invoke("Show", kFailDelay);
}

// Another outcome that already put its panel up keeps it.
void AssestsScript::Show() {
    if (gameOverPanel && gameOverPanel->active_in_hierarchy()) return;
    if (m_level) m_level->fail_level(FailureReason::CargoStruck);
}
