/*
 * Contact handling and the timed aftermath are split: the trigger does the immediate work and
 * starts the showlevelfailed routine, which waits, calls blow_up, fails the level and later
 * restores the truck's mass. The trigger finds the car, and every later step relies on that Ref.
 * The mine's one AudioSource plays both sounds in turn, so the clip set on it at a given moment
 * matters.
 */
#include "game/level_objects/mines_script.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/hood_camera_mount.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/wheel_camera_mount.h"
#include "game/level_link/level_link.h"
#include "game/level_link/scene_helpers.h"
#include "game/level_link/scene_names.h"

void MinesScript::reflect(engine::TypeBuilder<MinesScript>& t) {
    t.field("audio1", &MinesScript::audio1);
    t.field("audio2", &MinesScript::audio2);
    t.field("explosion1", &MinesScript::explosion1);
    t.field("car", &MinesScript::car);
}

void MinesScript::start() { m_level = LevelLink::find(world()); }

void MinesScript::on_trigger_enter(engine::Component& other) {
    if (!other.game_object().compare_tag(scene_names::kPlayerTag)) return;
    // stop_level below ends the live state, so a second truck collider or another mine touched
    // afterwards stops here and starts no second routine.
    if (!m_level || !m_level->level_live()) return;
    car = world().find_with_tag(scene_names::kPlayerCarTag);
    step_camera_off_the_truck();
    if (auto* source = game_object().get_component<engine::AudioSource>()) {
        source->set_clip(audio1.get());
        source->play();
    }
    // The routine's waits count game time, so at half speed a 3 second arming clip delays the
    // blast by 6 real seconds.
    world().time().set_time_scale(kSlowMotion);
    start_routine(showlevelfailed());
    m_level->stop_level();
}

// The blast is watched from outside: the hood view goes round twice to the chase view, the wheel
// view once.
void MinesScript::step_camera_off_the_truck() const {
    if (!car) return;
    auto* camera = world().find_object_of_type<engine::DrivingCamera>();
    if (!camera) return;
    auto* hood = car->get_component_in_children<engine::HoodCameraMount>(true);
    auto* wheel = car->get_component_in_children<engine::WheelCameraMount>(true);
    // A mount with a child is taken as the view in use; the hood is tested first, and with neither
    // occupied the camera stays as it is.
    if (hood && hood->game_object().child_count() > 0) {
        camera->ChangeCamera();
        camera->ChangeCamera();
    } else if (wheel && wheel->game_object().child_count() > 0) {
        camera->ChangeCamera();
    }
}

engine::Routine MinesScript::showlevelfailed() {
    auto* source = game_object().get_component<engine::AudioSource>();
    // Read before blow_up swaps the clip, so this is the arming sound's length. Without a source
    // the wait is 0 and the blast still follows.
    co_await engine::wait_seconds(source ? source->clip.length() : 0);
    blow_up();
    co_await engine::wait_seconds(kFailDelay);
    if (LevelLink* level = LevelLink::find(world())) level->fail_level(FailureReason::Mine);
    co_await engine::wait_seconds(kLandDelay);
    // Checked again because the truck may have been destroyed during the waits.
    if (car) {
        if (auto* body = car->get_component<engine::Rigidbody>()) body->mass = kLandedMass;
    }
}

void MinesScript::blow_up() const {
    if (auto* source = game_object().get_component<engine::AudioSource>()) {
        source->set_clip(audio2.get());
        source->play();
    }
    if (explosion1) {
        // The template waits hidden in the level; its copy is the blast.
        world().instantiate(*explosion1, transform().position(), transform().rotation()).set_active(true);
    }
    if (!car) return;
    scene_helpers::set_component_enabled<engine::VehicleController>(car.get(), false);
    if (auto* body = car->get_component<engine::Rigidbody>()) {
        // Holds until showlevelfailed sets the landed mass, 2 plus 1.5 game seconds after the
        // blast.
        body->mass = kBlastMass;
        body->add_force({0, kBlastLift, 0}, engine::ForceMode::Force);
    }
    engine::GameObject* sounds = scene_helpers::find_descendant(*car, scene_names::kAllAudioSources);
    if (!sounds) return;
    // Only the first few children are silenced, and the smaller of the two counts keeps the index
    // inside a shorter list.
    const std::size_t count = std::min<std::size_t>(sounds->child_count(), scene_names::kTruckSoundsSilenced);
    for (std::size_t i = 0; i < count; ++i) sounds->child(i)->set_active(false);
}
