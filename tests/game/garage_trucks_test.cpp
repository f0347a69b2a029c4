// The four garage trucks drive as their info cards rank them: top speed 80/70/65/65 %, pulling
// power 70/60/50/70 %, handling 70/65/55/40 %. Each truck, alone and as its prepared rig, on a
// flat proving ground with the real prefabs and physics, driven through its on-screen pedals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/engine_setup.h"
#include "app/player_controls.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "engine/vehicle/vehicle_controller.h"

namespace convoy_test {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kPi = 3.14159265358979323846;

struct Measures {
    double seconds_to_30 = 0;  // km/h, from a standstill at full throttle
    double top_speed = 0;      // km/h after a long run at full throttle
    double seconds_to_turn = 0;  // a quarter turn at full lock from 20 km/h
};

class ProvingGround {
public:
    explicit ProvingGround(const std::string& prefab) {
        if (!app::install_engine(m_world)) throw std::runtime_error("install_engine failed");
        const std::string text = R"({"name": "proving", "objects": [
            {"name": "Ground", "tag": "Terrain", "scale": [4000, 1, 4000],
             "components": [{"type": "GroundCollider", "material": {"dynamicFriction": 0.7, "staticFriction": 0.8}}]},
            {"name": "Gas", "components": [{"type": "PedalInput", "pedal": "Throttle", "sensitivity": 100}]},
            {"name": "Brake", "components": [{"type": "PedalInput", "pedal": "Brake", "sensitivity": 100}]},
            {"name": "Right", "components": [{"type": "PedalInput", "pedal": "SteerRight", "sensitivity": 100}]},
            {"prefab": ")" + prefab + R"(", "name": "Truck", "position": [0, 0, -1500]}]})";
        auto scene = std::make_unique<engine::Scene>(m_world, "proving", 1);
        const engine::Status s = engine::SceneLoader(m_world).load_text(text, "proving.json", *scene);
        if (!s) throw std::runtime_error(s.message());
        m_world.switch_to(std::move(scene));
        m_world.frame(kFrame);
        m_truck = m_world.find("Truck");
        m_vehicle = m_truck ? m_truck->get_component<engine::VehicleController>() : nullptr;
        if (!m_vehicle) throw std::runtime_error(prefab + " has no VehicleController");
        m_vehicle->StartEngine();
    }

    Measures measure() {
        Measures m;
        hold({1, 0, 0, 0});
        m.seconds_to_30 = run_until([&] { return m_vehicle->speed_kmh() >= 30; }, 60);
        run_until([] { return false; }, 90);
        m.top_speed = m_vehicle->speed_kmh();
        hold({0, 1, 0, 0});
        run_until([&] { return m_vehicle->speed_kmh() <= 20; }, 60);
        hold({0.35, 0, 1, 0});
        const double start = heading();
        m.seconds_to_turn = run_until([&] { return turned_from(start) >= 90; }, 60);
        return m;
    }

private:
    engine::World m_world;
    engine::GameObject* m_truck = nullptr;
    engine::VehicleController* m_vehicle = nullptr;

    void hold(const engine::VehicleInputs& in) { app::PlayerControls::hold(m_world, in); }

    template <class Done>
    double run_until(Done done, double limit) {
        double t = 0;
        while (!done() && t < limit) {
            m_world.frame(kFrame);
            t += kFrame;
        }
        return t;
    }

    double heading() const {
        const engine::Vec3 f = m_truck->transform().forward();
        return std::atan2(f.x, f.z) * 180 / kPi;
    }

    double turned_from(double start) const {
        double d = std::fabs(heading() - start);
        return d > 180 ? 360 - d : d;
    }
};

Measures measure(const std::string& prefab) { return ProvingGround(prefab).measure(); }

TEST(GarageTrucks, DriveAsTheirInfoCardsRankThem) {
    Measures solo[4], rig[4];
    for (int t = 0; t < 4; ++t) {
        solo[t] = measure("truck_" + std::to_string(t));
        rig[t] = measure("rig_" + std::to_string(t));
    }
    // Top speed 80 > 70 > 65 = 65 %, alone (a rig's top speed is its pulling power's).
    EXPECT_GT(solo[0].top_speed, solo[1].top_speed + 3);
    EXPECT_GT(solo[1].top_speed, solo[2].top_speed + 2);
    EXPECT_NEAR(solo[2].top_speed, solo[3].top_speed, 2);
    // Pulling 70 = 70 > 60 > 50 %, alone and with the trailer.
    for (const Measures* m : {solo, rig}) {
        EXPECT_NEAR(m[0].seconds_to_30, m[3].seconds_to_30, 0.05 * m[0].seconds_to_30);
        EXPECT_GT(m[1].seconds_to_30, 1.1 * m[0].seconds_to_30);
        EXPECT_GT(m[2].seconds_to_30, 1.1 * m[1].seconds_to_30);
    }
    // Handling 70 > 65 > 55 > 40 %: the quicker the quarter turn, the better.
    for (const Measures* m : {solo, rig}) {
        for (int t = 1; t < 4; ++t) EXPECT_GT(m[t].seconds_to_turn, m[t - 1].seconds_to_turn + 0.05) << "truck " << t;
    }
}

}  // namespace
}  // namespace convoy_test
