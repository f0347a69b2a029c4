#include "game/level_objects/airplane_script.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/level_link/level_link.h"
#include "game/level_link/scene_names.h"
#include "game/progress/progress.h"

void AirplaneScript::reflect(engine::TypeBuilder<AirplaneScript>& t) {
    t.field("points", &AirplaneScript::points);
    t.field("index", &AirplaneScript::index);
    t.field("speed", &AirplaneScript::speed);
    t.field("i", &AirplaneScript::i);
}

// Runs on the first enable, which the level set-up does after it has found the level's root.
void AirplaneScript::start() {
    index = 0;
    i = 0;
    points.clear();
    for (engine::GameObject* p : world().find_all_with_tag(scene_names::kAirPlanePointsTag)) points.emplace_back(p);
    place_over_level();
}

void AirplaneScript::place_over_level() {
    LevelLink* link = LevelLink::find(world());
    engine::GameObject* level = link ? link->level_object() : nullptr;
    engine::GameObject* spot = level ? level->find_child(scene_names::kAirPlanePosition) : nullptr;
    if (spot) transform().set_position(spot->transform().position());
}

// Out of range or gone, there is nothing to fly to; a level without a route keeps the plane still.
engine::GameObject* AirplaneScript::target() const {
    if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
    return points[static_cast<std::size_t>(index)].get();
}

void AirplaneScript::reach_point() {
    ++index;
    ++i;
    if (index != static_cast<int>(points.size())) return;
    index = 0;
    if (world().store().get_int(Progress::kLevelKey) != 1) return;
    set_enabled(false);
    if (auto* sound = game_object().get_component<engine::AudioSource>()) sound->set_enabled(false);
}

// The frame that ends the level-1 lap still flies on towards the first point and turns to it.
void AirplaneScript::update() {
    engine::GameObject* point = target();
    if (!point) return;
    if ((point->transform().position() - transform().position()).length() < kReachDistance) {
        reach_point();
        point = target();
        if (!point) return;
    }
    const engine::Vec3 here = transform().position();
    const engine::Vec3 to = point->transform().position() - here;
    const double step = speed * world().time().delta_time();
    const double distance = to.length();
    transform().set_position(distance <= step ? point->transform().position() : here + to * (step / distance));
    transform().look_at(point->transform().position());
}
