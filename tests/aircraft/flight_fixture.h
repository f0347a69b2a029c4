// The flight scene as the game loads it (build index 2), with the aircraft's script, animators and
// named inputs at hand, for the flight tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/engine_setup.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "game/aircraft/zevavo_plane_script.h"

namespace convoy_test {

constexpr double kFrame = 1.0 / 60;
constexpr int kFlightScene = 2;

class FlightScene : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app::install_engine(world));
        engine::Status s = world.load_scene(kFlightScene);
        ASSERT_TRUE(s) << s.message();
        world.frame(kFrame);
        engine::GameObject* object = world.find("ZEVAVO PLANE");
        ASSERT_NE(object, nullptr);
        plane = object->get_component<ZEVAVO_PLANE_SCRIPT>();
        ASSERT_NE(plane, nullptr);
        ASSERT_NE(plane->anim.get(), nullptr);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    void hold(const char* button, bool held = true) { world.input().set_button(button, held); }
    void axis(const char* name, double value) { world.input().set_axis(name, value); }
    bool flag(const char* parameter) const { return plane->anim->get_bool(parameter); }
    engine::GameObject& part(const std::string& path) {
        engine::GameObject* o = world.find("ZEVAVO PLANE/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Holds the throttle until the aircraft first counts as flying; false if it never does.
    bool take_off() {
        hold("xbox y button");
        for (int i = 0; i < 600 && !plane->is_flying; ++i) frames(1);
        return plane->is_flying;
    }

    engine::World world;
    ZEVAVO_PLANE_SCRIPT* plane = nullptr;
};

}  // namespace convoy_test
