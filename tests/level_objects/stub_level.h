// StubLevel: a level controller for fixtures, on "Game_Manager": it is live until a hazard stops
// it and writes down each failure with the game time it came at.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/level_link/level_link.h"
#include "sandbox.h"

namespace convoy_test {

class StubLevel : public LevelLink {
    CONVOY_COMPONENT(StubLevel)

public:
    bool live = true;
    engine::Ref<engine::GameObject> truck;
    std::vector<std::pair<FailureReason, double>> failures;

    bool level_live() const override { return live; }
    void stop_level() override { live = false; }
    void fail_level(FailureReason reason) override {
        live = false;
        failures.emplace_back(reason, world().time().time());
    }
    void report_hooked_up(bool) override {}
    double parking_progress() const override { return 0; }
    void fill_parking(double) override {}
    void empty_parking() override {}
    void play_parking_sound() override {}
    void stop_ui_sound() override {}
    engine::GameObject* driven_truck() const override { return truck.get(); }
    engine::GameObject* level_object() const override { return nullptr; }
};

inline void StubLevel::reflect(engine::TypeBuilder<StubLevel>& t) { t.field("truck", &StubLevel::truck); }

// A sandbox whose scene may hold a StubLevel.
struct LevelSandbox : Sandbox {
    engine::Status load_level(const std::string& scene_json) {
        engine::Status s = app::install_engine(world);
        if (!s) return s;
        world.types().add<StubLevel>();
        auto scene = std::make_unique<engine::Scene>(world, "sandbox", 1);
        s = engine::SceneLoader(world).load_text(scene_json, "sandbox.json", *scene);
        if (s) world.switch_to(std::move(scene));
        return s;
    }
    StubLevel& level() { return *at("Game_Manager").get_component<StubLevel>(); }
};

}  // namespace convoy_test
