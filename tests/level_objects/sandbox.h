// Sandbox: a headless world with every engine system and game type, holding a small scene written
// as JSON in the test, run on fixed frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/engine_setup.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

namespace convoy_test {

struct Sandbox {
    static constexpr double kFrame = 1.0 / 60;

    engine::World world;

    // Returns the load's status; the scene is live from the next frame.
    engine::Status load(const std::string& scene_json) {
        engine::Status s = app::install_engine(world);
        if (!s) return s;
        auto scene = std::make_unique<engine::Scene>(world, "sandbox", 1);
        s = engine::SceneLoader(world).load_text(scene_json, "sandbox.json", *scene);
        if (s) world.switch_to(std::move(scene));
        return s;
    }

    engine::GameObject& at(const char* path) {
        engine::GameObject* o = world.scene().find_path(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return *o;
    }

    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    // Frames until game time has reached t.
    void run_to(double t, double dt = kFrame) {
        while (world.time().time() + 1e-9 < t) world.frame(dt);
    }
};

}  // namespace convoy_test
