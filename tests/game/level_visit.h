// LevelVisit: the gameplay scene loaded as the game loads it, for a stored level and truck, on the
// real physics, with helpers to press its buttons and read its level controller. A visit may load
// the scene cut down to the played level (CutScene) where the other levels play no part.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "app/engine_setup.h"
#include "cut_scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicle/dashboard_button.h"
#include "game/level_link/scene_helpers.h"
#include "game/level_link/scene_names.h"
#include "game/level_play/game_dashboard_button.h"
#include "game/level_play/game_manager.h"
#include "game/level_play/level_manager.h"

namespace convoy_test {

class LevelVisit {
public:
    static constexpr double kFrame = 1.0 / 60;

    // Loads scene 1 (or scene_file in its place) with "Level" and "currentSelectedCar" stored, and
    // runs its first frame; ok() says whether it loaded.
    LevelVisit(int level, int truck, const std::string& scene_file = "") { load(level, truck, scene_file); }
    // The same on the gameplay scene cut down to whole_levels (see CutScene).
    LevelVisit(int level, int truck, std::initializer_list<int> whole_levels)
        : m_cut(std::make_unique<CutScene>(whole_levels)) {
        if (m_cut->file().empty()) {
            m_status = engine::Status::error("the cut gameplay scene could not be written");
            return;
        }
        load(level, truck, m_cut->file());
    }
    LevelVisit(const LevelVisit&) = delete;
    LevelVisit& operator=(const LevelVisit&) = delete;

    const engine::Status& status() const { return m_status; }

    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    void seconds(double s, double dt = kFrame) { frames(static_cast<int>(s / dt + 0.5), dt); }

    GameManager& gm() { return *GameManager::instance; }
    std::string clock() { return gm().txtTime ? gm().txtTime->text : "(no clock)"; }

    engine::GameObject* control(const char* name) {
        return gm().gamePlayPanel ? scene_helpers::find_descendant(*gm().gamePlayPanel, name) : nullptr;
    }
    engine::Button* button(const char* name) {
        engine::GameObject* o = control(name);
        return o ? o->get_component<engine::Button>() : nullptr;
    }

    // Through the introduction and the controls panels (steering buttons) to the driving controls.
    void to_driving_controls() {
        if (gm().gamePlayPanel && gm().gamePlayPanel->active_self()) return;
        gm().introductionPanel_Function(1);
        seconds(1.6);
        gm().ControlsPanel_Function(3);
        seconds(2.1);
    }

    // The engine-start button of the dashboard, tapped as a player taps it.
    bool press_engine_start() {
        to_driving_controls();
        for (auto* d : world.find_objects_of_type<engine::DashboardButton>()) {
            if (d->buttonType != engine::DashboardButtonType::Start) continue;
            auto* b = d->game_object().get_component<engine::Button>();
            return b && b->click();
        }
        return false;
    }

    // Frames until done() holds, at most limit: how many it took, or -1.
    template <class Done>
    int frames_until(Done done, int limit, double dt = kFrame) {
        for (int i = 1; i <= limit; ++i) {
            frames(1, dt);
            if (done()) return i;
        }
        return -1;
    }

    // Stands the truck on its trailer's coupling, where a straight reverse leaves it, and lets the
    // markers report it through the physics; false when they did not within a second.
    bool stand_in_markers() {
        engine::GameObject* trailer = gm().Trailer.get();
        if (!trailer || !gm().playerCar) return false;
        engine::Transform& truck = gm().playerCar->transform();
        truck.set_position(trailer->transform().transform_point({0, 0.05, -0.5}));
        truck.set_rotation(trailer->transform().rotation());
        return frames_until([&] { return gm().carAttached; }, 60) > 0;
    }

    // Level 1's first guided presses: the engine, the gear, the camera (which opens the gas).
    bool follow_level_one_guidance() {
        return press_engine_start() && button(scene_names::kGearButton) && button(scene_names::kGearButton)->click() &&
               button(scene_names::kCameraButton) && button(scene_names::kCameraButton)->click();
    }

    bool failed_with(int reason) {
        engine::GameObject* texts[] = {gm().txt1.get(), gm().txt2.get(), gm().txt3.get(), gm().txt4.get()};
        return gm().levelFailedPanel && gm().levelFailedPanel->active_self() && texts[reason - 1] &&
               texts[reason - 1]->active_self();
    }
    bool completed() { return gm().levelCompletePanel && gm().levelCompletePanel->active_self(); }

    engine::World world;

private:
    void load(int level, int truck, const std::string& scene_file) {
        engine::Status s = app::install_engine(world);
        if (s && !scene_file.empty()) world.set_scene_files({"scenes/menu.json", scene_file});
        world.store().set_int("Level", level);
        world.store().set_int("currentSelectedCar", truck);
        if (s) s = world.load_scene(1);
        m_status = s;
        if (s) frames(1);
    }

    std::unique_ptr<CutScene> m_cut;  // outlives the world's reloads of scene 1
    engine::Status m_status = engine::Status::ok();
};

// Stops the test when the scene did not load.
#define VISIT(name, level, truck)                                \
    LevelVisit name(level, truck);                               \
    ASSERT_TRUE(name.status()) << name.status().message();       \
    ASSERT_TRUE(GameManager::instance) << "no level controller"

// The same with the level alone whole in the scene, for rules its geometry plays no part in.
#define VISIT_ALONE(name, level, truck)                          \
    LevelVisit name(level, truck, {level});                      \
    ASSERT_TRUE(name.status()) << name.status().message();       \
    ASSERT_TRUE(GameManager::instance) << "no level controller"

}  // namespace convoy_test
