// The truck's looks on the real levels: tail lamps (the trailer's too, after the hook-up's swap
// they are the rig's) glow brighter while the brake is held, the exhaust thickens with the revs
// and stops with the engine, dust rises behind grounded wheels on dirt but not on paved roads, and
// the headlights are on from the start at dusk and at night.
#include "app/player_controls.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level_objects/light_controller.h"
#include "game/level_objects/truck_effects.h"
#include "level_visit.h"

namespace {

using convoy_test::LevelVisit;

TruckEffects* effects_of(LevelVisit& v) {
    return v.gm().playerCar ? v.gm().playerCar->get_component<TruckEffects>() : nullptr;
}

TEST(TruckEffects, TailLampsGlowWithTheBrakeAndTheExhaustFollowsTheRevs) {
    VISIT_ALONE(v, 3, 0);
    TruckEffects* fx = effects_of(v);
    ASSERT_TRUE(fx);
    ASSERT_EQ(fx->brakeLights.size(), 2u);
    ASSERT_TRUE(fx->exhaust);
    ASSERT_TRUE(v.press_engine_start());

    app::PlayerControls::hold(v.world, {0, 1, 0, 0});
    v.frames(5);
    for (const auto& lamp : fx->brakeLights) {
        ASSERT_TRUE(lamp);
        EXPECT_EQ(lamp->material().emission, fx->brakeGlow);
        EXPECT_EQ(lamp->material().color, fx->brakeColor);
    }
    // The pedal springs back over a few frames.
    app::PlayerControls::hold(v.world, {0, 0, 0, 0});
    v.frames(20);
    for (const auto& lamp : fx->brakeLights) {
        EXPECT_EQ(lamp->material().emission, fx->tailGlow);
        EXPECT_NE(lamp->material().color, fx->brakeColor);
    }
    const float idle = fx->exhaust->rateOverTime;
    EXPECT_TRUE(fx->exhaust->emitting);
    app::PlayerControls::hold(v.world, {1, 0, 0, 0});
    v.seconds(1.5);
    EXPECT_GT(fx->exhaust->rateOverTime, idle + 2) << "revs at full throttle";
    EXPECT_GT(fx->exhaust->particles().size(), 0u);

    v.gm().playerCar->get_component<engine::VehicleController>()->KillEngine();
    v.frames(3);
    EXPECT_FALSE(fx->exhaust->emitting);
}

TEST(TruckEffects, DustRisesOnDirtOnly) {
    const struct {
        int level;
        bool dust;
    } cases[] = {{3, true}, {2, false}};  // a desert track, a depot's asphalt
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        VISIT_ALONE(v, c.level, 1);
        TruckEffects* fx = effects_of(v);
        ASSERT_TRUE(fx);
        ASSERT_EQ(fx->dust.size(), 2u);
        v.seconds(1);
        for (const auto& cloud : fx->dust) {
            ASSERT_TRUE(cloud);
            EXPECT_EQ(cloud->emitting, c.dust);
        }
    }
}

TEST(TruckLamps, HeadlightsAreOnFromTheStartAtDuskAndAtNight) {
    const struct {
        int level;
        bool lit;
    } cases[] = {{5, true}, {10, true}, {11, true}, {1, false}, {12, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        VISIT_ALONE(v, c.level, 0);
        auto* lamps = v.gm().playerCar->get_component<LightController>();
        ASSERT_TRUE(lamps);
        ASSERT_TRUE(lamps->frontLights);
        EXPECT_EQ(lamps->isLightOn, c.lit);
        EXPECT_EQ(lamps->frontLights->active_in_hierarchy(), c.lit);
        // The switch still works both ways.
        lamps->frontLightsToggle();
        EXPECT_EQ(lamps->frontLights->active_in_hierarchy(), !c.lit);
    }
}

}  // namespace
