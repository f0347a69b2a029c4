// The real scenes as the game loads them (app::install_engine, the assets folder): for every level
// and truck, the objects, tags and references the level code looks up by name; which panels show
// at start; a truck that stands still on its wheels; and a whole delivery driven on the on-screen
// controls: a straight reverse that fills the hook-up gauge and swaps in the prepared rig, the
// road to the bay with the cargo on the deck, and the parking gauge that completes the level.
// Also the menu scene's ad object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "app/route_driver.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/ground_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/vehicle/dashboard_button.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/hood_camera_mount.h"
#include "engine/vehicle/mobile_buttons.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/wheel_camera_mount.h"
#include "game/ads/ad_manager.h"
#include "game/level_link/scene_names.h"
#include "game/level_objects/airplane_script.h"
#include "game/level_objects/check_for_truck.h"
#include "game/level_objects/cylinder_script.h"
#include "game/level_objects/light_controller.h"
#include "game/level_objects/navigation_script.h"
#include "game/level_objects/parking_manager.h"
#include "game/level_objects/script_on_cylinder.h"
#include "game/level_objects/truck_parking.h"
#include "game/level_play/game_dashboard_button.h"
#include "game/level_play/game_manager.h"
#include "game/level_play/level_manager.h"
#include "tests/support/scene_path.h"

namespace {

using namespace scene_names;
using convoy_test::scene_path;

using engine::GameObject;
using engine::Vec3;

// One simulated frame in seconds, and every wait in the tests is counted in these, so results
// don't depend on the speed of the machine. Loop limits written as `20 * 60` or `230 * 60` take 60
// frames for a second and have to change together with this value.
constexpr double kFrame = 1.0 / 60;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeckTop = 1.70;  // the trailers' deck surface above the ground
// Checkpoints per level, from the level brief.
constexpr int kCheckpoints[12] = {4, 5, 6, 6, 7, 6, 8, 8, 9, 9, 10, 11};

// The level counts from 1, as in the object names "Level1" to "Level12". The truck counts from 0
// to 3 and doubles as the child index of that truck under its level.
struct Case {
    int level;
    int truck;
};

std::string case_name(const testing::TestParamInfo<Case>& info) {
    // GoogleTest wants unique names made of letters and digits, so the parts are joined without a
    // separator: {5, 0} becomes "Level5Truck0".
    return "Level" + std::to_string(info.param.level) + "Truck" + std::to_string(info.param.truck);
}

// Every level with the first truck, and every truck on the first level.
std::vector<Case> every_level_and_truck() {
    // Gives 15 cases, 12 from the first loop and 3 from the second. The second loop starts at
    // truck 1 because {1, 0} is already in the list, and a repeat would produce a duplicate test
    // name, which GoogleTest rejects.
    std::vector<Case> out;
    for (int level = 1; level <= 12; ++level) out.push_back({level, 0});
    for (int truck = 1; truck <= 3; ++truck) out.push_back({1, truck});
    return out;
}

// Compass-style heading in degrees, from -180 to 180, with the height part of the direction
// ignored. Passing x before z makes +z read as 0 and +x as 90.
double heading(const GameObject& o) {
    const Vec3 f = o.transform().forward();
    return std::atan2(f.x, f.z) * 180 / kPi;
}

// Smallest angle between two headings, from 0 to 180, whichever way round they are given. For 179
// and -179 the difference is 358, which is over 180, so the result is 360 - 358 = 2 and not a near
// full turn.
double heading_gap(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// A world set up as the game sets it up, with the saved level and truck, on the gameplay scene.
class Game {
public:
    // Scene 1 is the gameplay scene and scene 0 the menu. Failures are thrown because GoogleTest's
    // ASSERT macros return from the function and can't be used in a constructor; the exception
    // ends the test with the engine's own message.
    Game(int level, int truck, int scene = 1) {
        const engine::Status s = app::install_engine(world);
        if (!s) throw std::runtime_error("install_engine: " + s.message());
        // Both choices go into the store before the scene is loaded, so scripts that read them
        // while the scene starts find the test's level and truck. "Level" is 1-based and
        // "currentSelectedCar" 0-based.
        world.store().set_int("Level", level);
        world.store().set_int("currentSelectedCar", truck);
        const engine::Status loaded = world.load_scene(scene);
        if (!loaded) throw std::runtime_error(loaded.message());
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    // Rounds to the nearest frame, since a division such as 1.6 / (1.0 / 60) may land a hair under
    // 96 and a plain cast would then lose a frame.
    void seconds(double s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    // Objects by path from a root, inactive ones too.
    GameObject* at(const std::string& path) { return world.scene().find_path(path); }

    // These two dereference the lookup directly, so they need a loaded scene that holds the
    // manager object with both components on it.
    GameManager& gm() { return *at(kGameManager)->get_component<GameManager>(); }
    LevelManager& lm() { return *at(kGameManager)->get_component<LevelManager>(); }

    // Returns false when the path leads nowhere, when the object has no Button, or when the button
    // itself refuses the click. One ASSERT_TRUE around a call therefore covers all three.
    bool click(const std::string& path) {
        GameObject* o = at(path);
        auto* b = o ? o->get_component<engine::Button>() : nullptr;
        return b && b->click();
    }

    engine::World world;
};

// The `true` takes in inactive objects too. The start checks depend on that, as the prepared rig
// is still switched off when its joints and wheels are counted.
template <class T>
std::vector<T*> all_in(const GameObject& root) {
    std::vector<T*> out;
    root.get_components_in_children(out, true);
    return out;
}

// ---- every level and truck at start ----

class LevelStart : public testing::TestWithParam<Case> {};

TEST_P(LevelStart, SwitchesOnTheChosenLevelAndTruck) {
    const auto [level, truck] = GetParam();
    Game g(level, truck);
    // The first second lets the suspension settle and the cargo be fixed in place. The second one,
    // after the position is noted, measures creep alone, so the initial drop onto the wheels
    // doesn't count as movement.
    g.frames(60);
    GameObject* chosen = g.at("Level" + std::to_string(level));
    ASSERT_NE(chosen, nullptr);
    GameObject* car = chosen->child(static_cast<std::size_t>(truck));
    ASSERT_NE(car, nullptr);
    const Vec3 settled = car->transform().position();
    g.frames(60);

    // All twelve level objects carry this tag, and the lookup passes over inactive ones, so a
    // result of exactly one shows that the other eleven are switched off.
    const std::vector<GameObject*> levels = g.world.find_all_with_tag(kLevelObjectTag);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], chosen);
    EXPECT_EQ(g.gm().levelNameObj.get(), chosen);

    // The chosen truck is child `truck` of the level; the others stay off.
    EXPECT_TRUE(car->active_self());
    EXPECT_EQ(car->tag(), kPlayerCarTag);
    EXPECT_EQ(g.gm().playerCar.get(), car);
    // The other trucks and the rigs under "After" share this tag. The lookup finds the chosen
    // truck only while those stay inactive, which is why the loop below and the rig checks matter
    // to code that searches by tag.
    EXPECT_EQ(g.world.find_with_tag(kPlayerCarTag), car);
    for (int t = 0; t < 4; ++t) {
        if (t == truck) continue;
        EXPECT_FALSE(chosen->child(static_cast<std::size_t>(t))->active_self()) << "truck " << t;
    }
    for (const char* name : {kBaseCollider, kCamPos, kBackCam, kFrontCam, kAllAudioSources, "Body"}) {
        EXPECT_NE(car->find_child(name), nullptr) << name;
    }
    // The truck uses two tags: the root has the player car tag, while the colliding parts below it
    // have the player tag. Code that receives a collider therefore sees a different tag from code
    // that looks up the whole vehicle.
    EXPECT_EQ(car->find_child(kBaseCollider)->tag(), kPlayerTag);
    EXPECT_EQ(car->find_child("Body")->tag(), kPlayerTag);
    EXPECT_NE(car->get_component<engine::Rigidbody>(), nullptr);
    EXPECT_NE(car->get_component<LightController>(), nullptr);
    // The level controller must hold the lamps of the truck now in play. The delivery test checks
    // that the same call returns the rig's lamps after the hook-up.
    EXPECT_EQ(g.gm().light_controller(), car->get_component<LightController>());
    EXPECT_NE(car->get_component_in_children<engine::HoodCameraMount>(), nullptr);
    EXPECT_NE(car->get_component_in_children<engine::WheelCameraMount>(), nullptr);
    const GameObject* sounds = car->find_child(kAllAudioSources);
    // The count is asserted first because the sources are then taken by index. Their order is part
    // of the contract: child 0 has to be the engine sound that the vehicle controller plays.
    ASSERT_GE(sounds->child_count(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_NE(sounds->child(i)->get_component<engine::AudioSource>(), nullptr) << i;
    EXPECT_EQ(car->get_component<engine::VehicleController>()->engineSound.get(),
              sounds->child(0)->get_component<engine::AudioSource>());

    // The rig prepared for this truck under "After".
    GameObject* after = chosen->find_child(kAfter);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->active_self());
    // Trucks 0 to 2 find their rig by their own number. Truck 3's rig is one level deeper, inside
    // a holder of the same name that also contains its own cargo, hence the doubled name in the
    // path.
    GameObject* rig = truck == 3 ? after->find_child(scene_path({kHeavyTruckRig, kHeavyTruckRig}))
                                 : after->child(static_cast<std::size_t>(truck));
    ASSERT_NE(rig, nullptr);
    // Asks about the whole chain of parents and not just the rig's own switch, because the heavy
    // rig is also hidden through its holder. "After" itself is on, so it is not what hides the
    // rigs.
    EXPECT_FALSE(rig->active_in_hierarchy());
    EXPECT_EQ(rig->tag(), kPlayerCarTag);
    auto* rig_body = rig->get_component<engine::Rigidbody>();
    ASSERT_NE(rig_body, nullptr);
    const std::vector<engine::Joint*> joints = all_in<engine::Joint>(*rig);
    // A rig is two bodies linked by a single joint. The joint sits on the trailer part, which has
    // its own body and wheels, and points back to the body on the rig's root.
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0]->connectedBody.get(), rig_body);
    EXPECT_NE(joints[0]->game_object().get_component<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(all_in<engine::WheelCollider>(joints[0]->game_object()).empty());
    if (truck == 3) {
        GameObject* own_cargo = after->find_child(scene_path({kHeavyTruckRig, kHeavyTruckCargo}));
        ASSERT_NE(own_cargo, nullptr);
        // The count comes before the loop so that an empty cargo holder fails instead of passing
        // with nothing checked.
        EXPECT_GT(own_cargo->child_count(), 0u);
        for (const auto& piece : own_cargo->children()) EXPECT_EQ(piece->tag(), "Assests") << piece->name();
    }

    // The free trailer with its approach zones and hook-up markers.
    GameObject* trailer = chosen->find_child(kTrailer);
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(g.gm().Trailer.get(), trailer);
    EXPECT_EQ(all_in<engine::Rigidbody>(*trailer).size(), 0u) << "the free trailer does not move";
    GameObject* check = trailer->find_child(kCheckFor);
    GameObject* check2 = trailer->find_child(kCheckForHeavyTruck);
    ASSERT_NE(check, nullptr);
    ASSERT_NE(check2, nullptr);
    // Only one approach zone is on at a time: truck 3 gets the heavy truck's zone and trucks 0 to
    // 2 the ordinary one.
    EXPECT_EQ(check->active_self(), truck != 3);
    EXPECT_EQ(check2->active_self(), truck == 3);
    for (const char* name : {kHookUpMarker1, kHookUpMarker2, kHookUpMarker3, kHookUpMarker4}) {
        GameObject* cube = trailer->find_child(name);
        ASSERT_NE(cube, nullptr) << name;
        EXPECT_NE(cube->get_component<TruckParking>(), nullptr) << name;
        auto* box = cube->get_component<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << name;
        // A trigger reports overlap without pushing back. As a solid box the marker would stop the
        // truck before it reached the coupling.
        EXPECT_TRUE(box->isTrigger) << name;
    }
    EXPECT_FALSE(g.gm().carAttached);

    // The cargo: tagged, on the trailer's deck, held fixed since one second after the start.
    GameObject* cargo = chosen->find_child(kAssets);
    ASSERT_NE(cargo, nullptr);
    EXPECT_EQ(g.gm().assests.get(), cargo);
    ASSERT_GT(cargo->child_count(), 0u);
    for (const auto& piece : cargo->children()) {
        EXPECT_EQ(piece->tag(), "Assests") << piece->name();
        // The cargo starts out held: kinematic and without gravity, so that it can't slide off
        // before the hook-up. The delivery test checks the opposite state once the rig has taken
        // over.
        auto* body = piece->get_component<engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << piece->name();
        EXPECT_TRUE(body->isKinematic) << piece->name();
        EXPECT_FALSE(body->useGravity) << piece->name();
        EXPECT_NE(piece->get_component<engine::BoxCollider>(), nullptr) << piece->name();
        // Measured in the trailer's own frame, so the same deck height holds in every level,
        // wherever the trailer stands and whichever way it faces. The limit is 5 cm here, against
        // 15 cm once the cargo has travelled loose.
        const Vec3 on_deck = trailer->transform().inverse_transform_point(piece->transform().position());
        EXPECT_NEAR(on_deck.y, kDeckTop, 0.05) << piece->name();
    }

    // Standing on its wheels, and not creeping.
    const std::vector<engine::WheelCollider*> wheels = all_in<engine::WheelCollider>(*car);
    // The count also guards the next check, which would pass without testing anything if the truck
    // had no wheels.
    EXPECT_EQ(wheels.size(), 6u);
    for (auto* w : wheels) EXPECT_TRUE(w->is_grounded()) << w->game_object().name();
    // At most 5 mm of drift in one second with no pedal pressed. The next line needs the truck's
    // root within 5 cm of height zero, which ties its origin to the ground under the tyres.
    EXPECT_LT(engine::Vec3::distance(car->transform().position(), settled), 0.005);
    EXPECT_LT(std::fabs(car->transform().position().y), 0.05);

    // The clock and the level table.
    ASSERT_NE(g.gm().txtTime.get(), nullptr);
    // Two simulated seconds have passed and the display still shows the full 240 seconds, so the
    // clock has not begun to run. It belongs to play proper, and isGame is still false below.
    EXPECT_EQ(g.gm().txtTime->text, "04:00");
    ASSERT_EQ(g.gm().levelManager.get(), &g.lm());
    EXPECT_EQ(g.lm().levelTime, 240);
    // Level 6 is the one exception in the score table, with 120 where the other levels have 300.
    EXPECT_EQ(g.lm().levelScore, level == 6 ? 120 : 300);
    EXPECT_FALSE(g.gm().isGame);
}

INSTANTIATE_TEST_SUITE_P(GameplayScene, LevelStart, testing::ValuesIn(every_level_and_truck()), case_name);

// ---- what the scene holds whatever the level ----

TEST(GameplayScene, PanelsAtStart) {
    Game g(1, 0);
    // One frame lets the start code put the panels in their opening state, and is too short for
    // any timed change of panel to hide a wrong start.
    g.frames(1);
    const std::vector<std::pair<const char*, bool>> panels = {
        {"IntroductionPanel", true}, {"controlsPanel", false}, {kGamePlayPanel, false}, {"PausePanel", false},
        {"levelCompletePanel", false}, {"rateUsPanel", false}, {"levelFailedPanel", false}, {"loadingPanel", false},
        {"infoPanel", false}, {"infoPanel2", false}, {"TruckMessagePanel", false}, {"FadeImage", false},
    };
    for (const auto& [name, shown] : panels) {
        GameObject* p = g.at(scene_path({kCanvas, name}));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->active_self(), shown) << name;
    }
    GameManager& gm = g.gm();
    EXPECT_EQ(gm.padeImage->color, (engine::Color{0, 0, 0, 0}));
    // The two gauges are hidden in different ways: the attaching bar's whole object is off, while
    // the parking image's object stays on with only its image component disabled. Code that shows
    // one of them has to flip the matching switch.
    EXPECT_FALSE(gm.trailerAtachingBar->game_object().active_self());
    EXPECT_EQ(gm.trailerAtachingBar->fill(), 0);
    EXPECT_EQ(gm.parkingImage->game_object().name(), kParkingImage);
    EXPECT_TRUE(gm.parkingImage->game_object().active_self());
    EXPECT_FALSE(gm.parkingImage->enabled());
    EXPECT_EQ(gm.parkingImage->fill(), 0);
    // The order ties each text to its field, txt1 to txt4. Swapping two entries in the scene would
    // give the player the wrong reason for a failed level.
    const char* reasons[] = {"The cargo struck the ground or a guard!", "A mine blew up your truck!", "Time is up!", "You ran over an animal!"};
    const engine::Ref<GameObject>* texts[] = {&gm.txt1, &gm.txt2, &gm.txt3, &gm.txt4};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(texts[i]->get(), nullptr) << i;
        EXPECT_FALSE((*texts[i])->active_self()) << i;
        EXPECT_EQ((*texts[i])->get_component<engine::Text>()->text, reasons[i]);
    }
    // A position of 0 means that the briefing begins with this greeting; the rest of the text is
    // left open.
    EXPECT_EQ(g.lm().levelText->text.find("Hello Captain"), 0u);

    // Level 1 opens with only the engine start: the gear, camera and gas are locked, no hints.
    GameObject* panel = g.at(scene_path({kCanvas, kGamePlayPanel}));
    for (const char* name : {kGearButton, kCameraButton, kGasPedal}) {
        GameObject* b = panel->find_child(name);
        EXPECT_FALSE(b->get_component<engine::Button>()->interactable) << name;
        // The hint is looked up by position, so it has to remain the first child of its button.
        // Another test below checks that child 0 is the one named "Hint".
        EXPECT_FALSE(b->child(0)->active_self()) << name << " hint";
        EXPECT_FALSE(b->get_component<engine::Animator>()->enabled()) << name;
    }
    EXPECT_FALSE(panel->find_child(kBrakePedal)->get_component<engine::Animator>()->enabled());
    EXPECT_TRUE(panel->find_child("StartBtn")->child(0)->active_self());
    // Gas and gear each have a Button and a separate input component on the same object. The loop
    // above only looks at the Button, so the other half of the lock is checked here; with just one
    // of them off, the control could still respond.
    EXPECT_FALSE(panel->find_child(kGasPedal)->get_component<engine::PedalInput>()->enabled());
    EXPECT_FALSE(panel->find_child(kGearButton)->get_component<engine::DashboardButton>()->enabled());

    // Every interface element is laid out.
    GameObject* canvas = g.at(kCanvas);
    ASSERT_NE(canvas->get_component<engine::Canvas>(), nullptr);
    // Paths are collected over the whole tree, including hidden panels, before anything is
    // reported. A missing RectTransform can then be named by its path.
    std::vector<std::string> unplaced;
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        if (!o.get_component<engine::RectTransform>()) unplaced.push_back(o.path());
        for (const auto& c : o.children()) walk(*c);
    };
    walk(*canvas);
    // The streamed part is evaluated only when the check fails, and then the list has at least one
    // entry, so front() is never called on an empty list.
    EXPECT_TRUE(unplaced.empty()) << unplaced.front();
}

TEST(GameplayScene, CameraLightAndAircraft) {
    // Truck 2 instead of truck 0, so that a camera or lamp wired to the first truck by default
    // would show up in the checks below.
    Game g(1, 2);
    GameObject* camera = g.at("RCCMainCamera");
    ASSERT_NE(camera, nullptr);
    auto* driving = camera->get_component<engine::DrivingCamera>();
    ASSERT_NE(driving, nullptr);
    // Read before any frame has run, to pin down the state stored in the scene. The same switches
    // are read again after 30 frames, which shows that they were turned on by code at the start.
    EXPECT_FALSE(driving->enabled()) << "the level manager switches it on";
    GameObject* plane = g.at(kAirPlane);
    ASSERT_NE(plane, nullptr);
    EXPECT_FALSE(plane->get_component<AirplaneScript>()->enabled());
    EXPECT_FALSE(plane->get_component<engine::AudioSource>()->enabled());
    g.frames(30);

    EXPECT_EQ(camera->tag(), "MainCamera");
    // Compares addresses: a search by type must return this very camera first. A second active
    // camera found earlier would mislead code that takes the first one it gets.
    EXPECT_EQ(&g.world.find_object_of_type<engine::Camera>()->game_object(), camera) << "the first camera is the main one";
    EXPECT_EQ(g.gm().rccMainCamera.get(), camera);
    EXPECT_EQ(g.lm().rccMainCamera.get(), camera);
    EXPECT_NE(camera->get_component<engine::AudioListener>(), nullptr);
    auto* music = camera->get_component<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->playOnAwake);
    EXPECT_TRUE(driving->enabled());
    EXPECT_EQ(driving->target.get(), g.at("Level1/Truck2"));

    // One directional light among those in the scene is enough; other lights may be of any type.
    bool directional = false;
    for (auto* light : g.world.find_objects_of_type<engine::Light>()) directional |= light->type == engine::LightType::Directional;
    EXPECT_TRUE(directional);
    ASSERT_NE(g.world.find("AdManager"), nullptr);
    EXPECT_NE(AdManager::Instance.get(), nullptr);

    // Level 1 switches the aircraft on; the others leave it for the hook-up. It flies the level's
    // own lap from its entry corner.
    auto* flight = plane->get_component<AirplaneScript>();
    EXPECT_TRUE(flight->enabled());
    EXPECT_TRUE(plane->get_component<engine::AudioSource>()->enabled());
    ASSERT_EQ(flight->points.size(), 8u);
    // Every level has eight route points with the same tag, so the count alone wouldn't tell whose
    // lap this is. Checking the ancestor shows that the points of switched-off levels were left
    // out.
    for (const auto& p : flight->points) EXPECT_TRUE(p->is_descendant_of(*g.at("Level1/AirRoute")));
    const Vec3 corner = g.at("Level1/AirPlanePosition")->transform().position();
    // At 50 units a second, 29 of the 30 frames give 50 × 29 / 60, about 24.2 from the entry
    // corner, with 1 to spare either way. The distance is a straight line, so it fits only while
    // the aircraft is still on its first leg.
    EXPECT_NEAR(Vec3::distance(plane->transform().position(), corner), 50 * 29 * kFrame, 1.0);

    // The truck's lamps and sounds are wired, and dark at the start.
    auto* lights = g.gm().light_controller();
    ASSERT_NE(lights, nullptr);
    // Being inside Truck2 matters as much as being set: each truck has its own lamps, and a
    // reference to another truck's would light nothing visible.
    for (const GameObject* lamp : {lights->leftInd.get(), lights->rightInd.get(), lights->frontLights.get()}) {
        ASSERT_NE(lamp, nullptr);
        EXPECT_TRUE(lamp->is_descendant_of(*g.at("Level1/Truck2")));
        EXPECT_FALSE(lamp->active_self());
    }
    EXPECT_EQ(lights->hornClip->name, "horn");
    EXPECT_EQ(lights->radioChatterClips.size(), 5u);
    // A second world with its own store and scene stands beside the first. Level 5 represents the
    // levels that start with the aircraft off.
    Game other(5, 0);
    other.frames(2);
    EXPECT_FALSE(other.at(kAirPlane)->get_component<AirplaneScript>()->enabled());
}

// Every button calls the handler and code the level controller expects.
TEST(GameplayScene, ButtonsCallTheirHandlers) {
    // No frame is run here: the bindings and references are read as they come from the scene,
    // before scripts could change them.
    Game g(2, 0);
    struct Wire {
        // The path is relative to the canvas, and the code is the integer handed to the method. A
        // code of 0 goes with methods that need no choice between buttons.
        const char* button;
        const char* component;
        const char* method;
        int code;
    };
    const Wire wires[] = {
        {"IntroductionPanel/ContinueBtn", "GameManager", "introductionPanel_Function", 1},
        {"controlsPanel/SteeringWheelBtn", "GameManager", "ControlsPanel_Function", 1},
        {"controlsPanel/TiltBtn", "GameManager", "ControlsPanel_Function", 2},
        {"controlsPanel/ArrowsBtn", "GameManager", "ControlsPanel_Function", 3},
        {"GamePlayPanel/PauseBtn", "GameManager", "GamePlayPanel_Function", 1},
        {"GamePlayPanel/HornBtn", "GameManager", "GamePlayPanel_Function", 2},
        {"GamePlayPanel/HazardBtn", "GameManager", "GamePlayPanel_Function", 3},
        {"GamePlayPanel/LeftIndicatorBtn", "GameManager", "GamePlayPanel_Function", 4},
        {"GamePlayPanel/RightIndicatorBtn", "GameManager", "GamePlayPanel_Function", 5},
        {"GamePlayPanel/SteeringWheelModeBtn", "GameManager", "GamePlayPanel_Function", 6},
        {"GamePlayPanel/TiltModeBtn", "GameManager", "GamePlayPanel_Function", 7},
        {"GamePlayPanel/ButtonsModeBtn", "GameManager", "GamePlayPanel_Function", 8},
        {kCameraButtonPath, "GameManager", "ChangerCamera", 0},
        {kGearButtonPath, "GameDashboardButton", "ChangeGear", 0},
        {"GamePlayPanel/StartBtn", "GameDashboardButton", "OnClicked", 0},
        {"PausePanel/RestartBtn", "GameManager", "PausePanel_Function", 1},
        {"PausePanel/ResumeBtn", "GameManager", "PausePanel_Function", 2},
        {"PausePanel/HomeBtn", "GameManager", "PausePanel_Function", 3},
        {"PausePanel/MoreGamesBtn", "GameManager", "PausePanel_Function", 4},
        {"levelCompletePanel/ReplayBtn", "GameManager", "LevelCompletePanel_function", 1},
        {"levelCompletePanel/GarageBtn", "GameManager", "LevelCompletePanel_function", 2},
        {"levelCompletePanel/MenuBtn", "GameManager", "LevelCompletePanel_function", 3},
        {"levelCompletePanel/MoreGamesBtn", "GameManager", "LevelCompletePanel_function", 4},
        {"rateUsPanel/RateBtn", "GameManager", "RateUsPanel_Function", 1},
        {"rateUsPanel/LaterBtn", "GameManager", "RateUsPanel_Function", 2},
        {"levelFailedPanel/RetryBtn", "GameManager", "levelFailedPanel_Function", 1},
        {"levelFailedPanel/MenuBtn", "GameManager", "levelFailedPanel_Function", 2},
        {"infoPanel2/OkBtn", "GameManager", "InfoPanel2_Funciton", 0},
    };
    for (const Wire& w : wires) {
        GameObject* o = g.at(scene_path({kCanvas, w.button}));
        ASSERT_NE(o, nullptr) << w.button;
        auto* button = o->get_component<engine::Button>();
        ASSERT_NE(button, nullptr) << w.button;
        // Exactly one binding: with none the button would do nothing, and with two a single press
        // would run handlers twice.
        ASSERT_EQ(button->onClick.size(), 1u) << w.button;
        const engine::EventBinding& b = button->onClick[0];
        // Handlers on the GameManager are reached through the manager object, while a
        // GameDashboardButton sits on the button that it serves. The text is wrapped in
        // std::string because comparing two plain character pointers would compare addresses.
        const bool on_itself = std::string(w.component) != "GameManager";
        EXPECT_EQ(b.target.get(), on_itself ? o : g.at(kGameManager)) << w.button;
        EXPECT_EQ(b.component, w.component) << w.button;
        // Component and method are stored as text in the scene. Renaming a handler in the code
        // still compiles and leaves the button dead, which only a check like this one brings to
        // light.
        EXPECT_EQ(b.method, w.method) << w.button;
        EXPECT_EQ(b.intArgument, w.code) << w.button;
    }

    GameObject* panel = g.at(scene_path({kCanvas, kGamePlayPanel}));
    auto* gear = panel->find_child(kGearButton)->get_component<GameDashboardButton>();
    EXPECT_EQ(gear->buttonType, engine::DashboardButtonType::Gear);
    EXPECT_EQ(gear->Drive, "3");
    EXPECT_EQ(gear->Reverse, kReverseGearSprite);
    EXPECT_EQ(gear->gearBtnImg.get(), panel->find_child(kGearButton)->get_component<engine::Image>());
    // At rest the gear image shows the Drive sprite, so the first press of the gear button is the
    // one that selects reverse.
    EXPECT_EQ(gear->gearBtnImg->sprite, "3");
    auto* start = panel->find_child("StartBtn")->get_component<GameDashboardButton>();
    EXPECT_EQ(start->buttonType, engine::DashboardButtonType::Start);
    EXPECT_EQ(start->starbtn.get(), panel->find_child("StartBtn"));
    const std::vector<std::pair<const char*, engine::PedalKind>> pedals = {
        {kGasPedal, engine::PedalKind::Throttle}, {kBrakePedal, engine::PedalKind::Brake},
        {"SteerLeft", engine::PedalKind::SteerLeft}, {"SteerRight", engine::PedalKind::SteerRight},
        {"Handbrake", engine::PedalKind::Handbrake}};
    for (const auto& [name, kind] : pedals) {
        auto* pedal = panel->find_child(name)->get_component<engine::PedalInput>();
        ASSERT_NE(pedal, nullptr) << name;
        // The kind decides which input a pedal feeds. Left and right swapped here would still look
        // right on screen, yet steer the wrong way.
        EXPECT_EQ(pedal->pedal, kind) << name;
    }
    EXPECT_NE(panel->find_child("SteeringWheel")->get_component<engine::SteeringWheel>(), nullptr);
    // Start checks and level code reach the hint as child 0, so anything inserted before it in one
    // of these five buttons would break them.
    for (const char* name : {kGearButton, kCameraButton, kGasPedal, kBrakePedal, "StartBtn"}) {
        EXPECT_EQ(panel->find_child(name)->child(0)->name(), "Hint") << name;
    }
    EXPECT_NE(g.at(kCanvas)->get_component<engine::MobileButtons>(), nullptr);
}

// The level controller's and level manager's references, and each level's zones and layout.
TEST(GameplayScene, WiringAndLayout) {
    // Level 3 is the saved level, so the loop below can tell "the chosen level is on" from "the
    // first level is on".
    Game g(3, 0);
    g.frames(1);
    GameManager& gm = g.gm();
    // Each entry points to the controller's reference and not to the object behind it, so an unset
    // reference fails with the panel's name instead of stopping the test.
    const std::vector<std::pair<const char*, const engine::Ref<GameObject>*>> panels = {
        {"IntroductionPanel", &gm.IntroductionPanel}, {kGamePlayPanel, &gm.gamePlayPanel},
        {"levelCompletePanel", &gm.levelCompletePanel}, {"levelFailedPanel", &gm.levelFailedPanel},
        {"controlsPanel", &gm.controlsPanel}, {"PausePanel", &gm.PausePanel}, {"loadingPanel", &gm.loadingPanel},
        {"rateUsPanel", &gm.rateUsPanel}, {"infoPanel", &gm.infoPanel}, {"infoPanel2", &gm.infoPanel2}};
    for (const auto& [name, ref] : panels) EXPECT_EQ(ref->get(), g.at(scene_path({kCanvas, name}))) << name;
    EXPECT_EQ(gm.slider.get(),
              g.at(scene_path({kCanvas, "loadingPanel", "LoadingBar"}))->get_component<engine::Slider>());
    EXPECT_EQ(gm.txtTime.get(), g.at(scene_path({kCanvas, kGamePlayPanel, "TimeText"}))->get_component<engine::Text>());
    // For these three texts only the place is fixed: somewhere inside the level complete panel,
    // under any name.
    for (const engine::Text* t : {gm.txtLevelScore.get(), gm.txtTimeBounes.get(), gm.txtTotalScore.get()}) {
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->game_object().is_descendant_of(*g.at(scene_path({kCanvas, "levelCompletePanel"}))));
    }
    EXPECT_EQ(gm.padeImage.get(), g.at(scene_path({kCanvas, "FadeImage"}))->get_component<engine::Image>());
    EXPECT_EQ(gm.trailerAtachingBar.get(),
              g.at(scene_path({kCanvas, kGamePlayPanel, "TrailerAttachBar"}))->get_component<engine::Image>());
    EXPECT_EQ(gm.parkingImage.get(),
              g.at(scene_path({kCanvas, kGamePlayPanel, kParkingImage}))->get_component<engine::Image>());
    ASSERT_NE(gm.audioSource.get(), nullptr);
    EXPECT_EQ(&gm.audioSource->game_object(), g.at(kGameManager));
    EXPECT_FALSE(gm.audioSource->playOnAwake);
    const std::vector<std::pair<const engine::AudioClipRef*, const char*>> clips = {
        {&gm.BtnClick, "button_click"}, {&gm.gameOverClip, "game_over"}, {&gm.levelComplete, "level_complete"},
        {&gm.parkingAudio, "parking"}};
    for (const auto& [clip, name] : clips) {
        ASSERT_TRUE(*clip) << name;
        EXPECT_EQ((*clip)->name, name);
    }
    // The friction that the cargo is given at the hook-up; the delivery test finds the same 0.8 on
    // every loaded piece.
    EXPECT_FLOAT_EQ(gm.material.dynamicFriction, 0.8f);
    for (const std::string* link : {&gm.storePageLink, &gm.levelCompletePromotionLink, &gm.pausePromotionLink}) {
        // Links must open either in a browser or in the store app; the rest of the address is left
        // open.
        EXPECT_TRUE(link->starts_with("https://") || link->starts_with("market://")) << *link;
    }
    EXPECT_NE(gm.levelCompletePromotionLink, gm.pausePromotionLink);
    EXPECT_EQ(g.lm().gmScript.get(), &gm);
    EXPECT_EQ(g.lm().levelText.get(),
              g.at(scene_path({kCanvas, "IntroductionPanel", "BriefingText"}))->get_component<engine::Text>());
    auto* messages = g.at(scene_path({kCanvas, "TruckMessagePanel"}));

    // Asserted before the loop, which indexes this list with n - 1. The eleven inactive levels are
    // examined as well, so everything below reads stored state and doesn't depend on a level
    // having been started.
    ASSERT_EQ(g.lm().level.size(), 12u);
    std::vector<Vec3> origins;
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        GameObject* level = g.lm().level[static_cast<std::size_t>(n - 1)].get();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->name(), "Level" + std::to_string(n));
        EXPECT_EQ(level->tag(), kLevelObjectTag);
        EXPECT_EQ(level->active_self(), n == 3);
        origins.push_back(level->transform().position());

        // Children in the order the level code and the garage count on.
        const char* order[] = {"Truck0", "Truck1", "Truck2", "Truck3", kTrailer, kAssets, "Destination",
                               kPoints, kAirPlanePosition, kAfter};
        // The order is a contract because trucks are fetched by number: child 2 must be Truck2. A
        // new object in a level has to go after these ten, or the indices of those behind it
        // shift.
        for (std::size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(level->child(i)->name(), order[i]);
        EXPECT_NE(level->find_child(kRoute), nullptr);
        const GameObject* trailer = level->find_child(kTrailer);
        for (int t = 0; t < 4; ++t) {
            const GameObject* truck = level->child(static_cast<std::size_t>(t));
            EXPECT_EQ(truck->tag(), kPlayerCarTag);
            // In the trailer's frame x is the sideways offset and z the distance in front of it.
            // With x at 0 and the same heading, the truck reaches the coupling at z = 0 by
            // reversing 15 to 25 m without steering.
            const Vec3 ahead = trailer->transform().inverse_transform_point(truck->transform().position());
            EXPECT_NEAR(ahead.x, 0, 0.01) << "truck " << t << " in line with the trailer";
            EXPECT_GE(ahead.z, 15) << "truck " << t;
            EXPECT_LE(ahead.z, 25) << "truck " << t;
            EXPECT_LT(heading_gap(heading(*truck), heading(*trailer)), 0.01) << "truck " << t << " faces away from it";
        }
        for (const char* zone : {kCheckFor, kCheckForHeavyTruck}) {
            auto* c = trailer->find_child(zone)->get_component<CheckForTruck>();
            EXPECT_EQ(c->messagePanel.get(), messages) << zone;
            // The zone compares a truck's heading on arrival with a wanted one, so a zone turned
            // away from the trailer's line would warn drivers who approach straight.
            EXPECT_LT(heading_gap(heading(c->game_object()), heading(*trailer)), 0.01) << zone;
            EXPECT_FALSE(c->game_object().child(0)->active_self()) << zone << " hint";
        }

        // The destination fills the controller's own gauge.
        auto* parking = level->find_child("Destination")->get_component<Parking_Manager>();
        ASSERT_NE(parking, nullptr);
        // All twelve destinations share this one image in the interface, as only one level is
        // active at a time.
        EXPECT_EQ(parking->parkingFillImage.get(), gm.parkingImage.get());
        EXPECT_EQ(parking->greanTexture, "parking_green");
        EXPECT_EQ(parking->yallowTexture, "parking_yellow");
        EXPECT_TRUE(parking->game_object().get_component<engine::BoxCollider>()->isTrigger);
        EXPECT_EQ(parking->game_object().get_component<engine::MeshRenderer>()->material().mainTexture, "parking_green");

        // Checkpoints, off until the hook-up.
        const GameObject* points = level->find_child(kPoints);
        EXPECT_FALSE(points->active_self());
        // The table counts from 0, so level 3 reads entry 2, which is 6.
        EXPECT_EQ(static_cast<int>(points->child_count()), kCheckpoints[n - 1]);
        // One chain over them in route order, only the first shown, each marker reporting to it.
        auto* chain = points->get_component<CylinderScript>();
        ASSERT_NE(chain, nullptr);
        // Equal lengths are asserted first, since the loop uses one index for both the chain and
        // the children. Together with the entry-by-entry comparison this fixes the order in which
        // markers are shown.
        ASSERT_EQ(chain->points.size(), points->child_count());
        EXPECT_EQ(points->get_component<engine::AudioSource>()->clip->name, "checkpoint");
        for (std::size_t i = 0; i < points->child_count(); ++i) {
            const GameObject* p = points->child(i);
            EXPECT_EQ(chain->points[i].get(), p);
            // Looks at each marker's own switch, because the parent is off and all of them are
            // hidden at this stage. When the hook-up turns the parent on, only the first marker
            // appears.
            EXPECT_EQ(p->active_self(), i == 0) << p->name();
            auto* box = p->get_component<engine::BoxCollider>();
            ASSERT_NE(box, nullptr) << p->name();
            EXPECT_TRUE(box->isTrigger);
            EXPECT_NE(p->get_component<ScriptOnCylinder>(), nullptr);
            EXPECT_EQ(p->get_component<engine::MeshRenderer>()->mesh, "cylinder");
        }
        // The aircraft's lap, tagged for its lookup.
        const GameObject* air = level->find_child("AirRoute");
        ASSERT_NE(air, nullptr);
        EXPECT_EQ(air->child_count(), 8u);
        for (const auto& p : air->children()) EXPECT_EQ(p->tag(), kAirPlanePointsTag);

        // The route runs from the hook-up spot to the bay.
        const GameObject* route = level->find_child(kRoute);
        ASSERT_GE(route->child_count(), 30u);
        EXPECT_EQ(route->child(0)->name(), "P0");
        // The trailer's origin is also where the truck's root stands when it is over the coupling,
        // so the route begins right under the newly formed rig and the driver needs no detour to
        // join it.
        EXPECT_LT(Vec3::distance(route->child(0)->transform().position(), trailer->transform().position()), 0.01);
        const Vec3 last = route->child(route->child_count() - 1)->transform().position();
        const GameObject& bay = parking->game_object();
        const Vec3 in_bay = bay.transform().inverse_transform_point(last);
        // The bay's frame divides by its scale, so 0.5 is half the bay's extent and not half a
        // metre. The test therefore holds for bays of any size.
        EXPECT_LT(std::fabs(in_bay.x), 0.5) << "scaled bay coordinates";
        EXPECT_LT(std::fabs(in_bay.z), 0.5) << "scaled bay coordinates";

        // Ground and the rigs.
        const GameObject* ground = level->find_child("Ground");
        EXPECT_EQ(ground->tag(), "Terrain");
        EXPECT_NE(ground->get_component<engine::GroundCollider>(), nullptr);
        EXPECT_NE(ground->get_component<engine::MeshRenderer>(), nullptr);
        const GameObject* after = level->find_child(kAfter);
        for (int t = 0; t < 3; ++t) EXPECT_EQ(after->child(static_cast<std::size_t>(t))->tag(), kPlayerCarTag);
        EXPECT_NE(after->find_child(scene_path({kHeavyTruckRig, kHeavyTruckRig})), nullptr);
        EXPECT_NE(after->find_child(scene_path({kHeavyTruckRig, kHeavyTruckCargo})), nullptr);
        // The heavy rig's holder is off and hides both the rig and its cargo, so two loads are
        // never visible together at the start.
        EXPECT_FALSE(after->find_child(kHeavyTruckRig)->active_self());
    }
    for (std::size_t a = 0; a < origins.size(); ++a) {
        // Starting at a + 1 compares each pair once, 66 pairs for twelve levels, and avoids
        // measuring a level against itself, which would give 0.
        for (std::size_t b = a + 1; b < origins.size(); ++b) {
            EXPECT_GE(Vec3::distance(origins[a], origins[b]), 700) << "levels " << a + 1 << " and " << b + 1 << " overlap";
        }
    }
}

// The hook-up markers and the approach zone against a copy of the truck's base collider carried
// about the trailer: carAttached holds only with the base over the coupling, and pulling forward
// clears it while the base is still in "Cube11"; a crooked approach brings up the message.
TEST(GameplayScene, HookUpMarkersFollowTheTruckBase) {
    Game g(2, 0);
    g.frames(5);
    GameObject* trailer = g.at("Level2/Trailer");
    const GameObject* base = g.at("Level2/Truck0/Base_Collider");
    const auto* shape = base->get_component<engine::BoxCollider>();
    // The probe has the name of the truck's own base collider, so the markers can take it for the
    // truck. The real truck stays parked 15 m or more ahead and out of the way.
    GameObject& probe = g.world.create_object(kBaseCollider);
    // The probe is moved only by placing it; as a kinematic body it neither falls nor gets pushed
    // between two placements.
    probe.add_component<engine::Rigidbody>()->isKinematic = true;
    auto* box = probe.add_component<engine::BoxCollider>();
    box->size = shape->size;
    box->center = shape->center;
    // The base sits at an offset from the truck's root. Adding it in place() lets the positions
    // below be given for the root, like the route and the hook-up limits.
    const Vec3 lift = base->transform().local_position();
    auto place = [&](double x, double z, double yaw) {
        probe.transform().set_position_and_rotation(trailer->transform().transform_point(Vec3{x, 0, z} + lift),
                                                    trailer->transform().rotation() * engine::Quat::euler(0, yaw, 0));
        // A few frames give the physics time to notice the new overlaps and the scripts time to
        // react before anything is read.
        g.frames(3);
    };
    struct Spot {
        const char* where;
        double x, z;  // the truck root in the trailer's frame
        bool attached;
    };
    const Spot spots[] = {
        {"on the approach, in Cube11 only", 0, 6, false},
        {"over the coupling", 0, 0, true},
        {"pulled 0.6 m forward", 0, 0.6, false},
        {"backed up to the landing legs", 0, -1.0, true},
        {"half a metre to the right", 0.5, 0, false},
        {"0.3 m to the left", -0.3, 0, true},
        {"back on the approach", 0, 5, false},
    };
    // The spots run in one world and build on each other: from the second on, each one flips
    // carAttached. That tests both gaining and losing the hold, so reordering the list could turn
    // a real change into a check of old state.
    for (const Spot& s : spots) {
        place(s.x, s.z, 0);
        EXPECT_EQ(g.gm().carAttached, s.attached) << s.where;
    }
    EXPECT_EQ(g.gm().trailerAtachingBar->fill(), 0) << "the gauge starts again from empty";

    // The approach zone checks the heading the base arrives with.
    GameObject* hint = trailer->find_child(kCheckFor)->child(0);
    GameObject* message = g.at(scene_path({kCanvas, "TruckMessagePanel"}));
    // The base first goes to 20 m, outside the zone, and only then to 6 m inside it, so that it
    // really enters at 60 degrees. Turning it while already inside would not test the arrival.
    place(0, 20, 60);
    place(0, 6, 60);
    EXPECT_TRUE(message->active_self());
    EXPECT_FALSE(hint->active_self());
    // Leaving the zone takes the message away again. The second entry, now straight, has to bring
    // up the hint alone.
    place(0, 20, 0);
    EXPECT_FALSE(message->active_self());
    place(0, 6, 0);
    EXPECT_TRUE(hint->active_self());
    EXPECT_FALSE(message->active_self());
}

// Patrols drive their lines beside the road on the level's navigation mesh, built when the level
// is switched on.
TEST(GameplayScene, PatrolsDriveOnTheLevelsNavigationMesh) {
    for (int level : {3, 6, 7, 10, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Game g(level, 0);
        g.frames(1);
        GameObject* lvl = g.at("Level" + std::to_string(level));
        auto* surface = lvl->get_component<engine::NavMeshSurface>();
        ASSERT_NE(surface, nullptr);
        std::vector<GameObject*> patrols;
        // Patrols are gathered by searching the whole world, and the check further down that each
        // belongs to the chosen level shows that no patrol of another level is running.
        for (auto* script : g.world.find_objects_of_type<NavigationScript>()) patrols.push_back(&script->game_object());
        ASSERT_FALSE(patrols.empty());
        std::vector<Vec3> from;
        // Starting points are kept because the later check is on distance covered from here and
        // not on speed at one moment.
        for (auto* p : patrols) from.push_back(p->transform().position());
        g.seconds(12);
        EXPECT_TRUE(surface->built());
        for (std::size_t i = 0; i < patrols.size(); ++i) {
            EXPECT_TRUE(patrols[i]->is_descendant_of(*lvl));
            // More than 20 m in a straight line after 12 seconds, a net pace of about 1.7 m/s. A
            // patrol that only jitters in place, or has turned and come most of the way back,
            // would not reach it.
            EXPECT_GT(Vec3::distance(patrols[i]->transform().position(), from[i]), 20) << patrols[i]->path();
            EXPECT_TRUE(patrols[i]->get_component<engine::NavMeshAgent>()->has_destination());
        }
    }
}

// ---- a whole delivery, as a careful player drives it ----

// Where a cargo piece sits on a trailer: on the deck, inside its outline.
void expect_on_deck(const GameObject& piece, const GameObject& trailer, double length, double width) {
    // In the trailer's frame the deck runs from z = 1.0 back to 1.0 - length: for 13 m that ends
    // at -12, and a width of 2.6 allows 1.3 to either side. Only the piece's origin is tested, so
    // its edges may overhang.
    const Vec3 p = trailer.transform().inverse_transform_point(piece.transform().position());
    EXPECT_NEAR(p.y, kDeckTop, 0.15) << piece.name();
    EXPECT_LT(std::fabs(p.x), width / 2) << piece.name();
    EXPECT_LT(p.z, 1.0) << piece.name();
    EXPECT_GT(p.z, 1.0 - length) << piece.name();
}

// The autopilot's driver on the level's route, steering by the arrow buttons.
app::RouteDriver route_driver(Game& g, const GameObject& level, GameObject& rig) {
    std::vector<Vec3> route;
    for (const auto& p : level.find_child(kRoute)->children()) route.push_back(p->transform().position());
    // Fetches the on-screen pedals themselves, so the driver goes through the same input path as a
    // player's finger and nothing moves the truck directly.
    auto pedal = [&g](const char* name) {
        return g.at(scene_path({kCanvas, kGamePlayPanel, name}))->get_component<engine::PedalInput>();
    };
    return app::RouteDriver(rig, std::move(route),
                            {pedal(kGasPedal), pedal(kBrakePedal), pedal("SteerLeft"), pedal("SteerRight"), {}});
}

class Delivery : public testing::TestWithParam<Case> {};

TEST_P(Delivery, ReverseHookUpDriveAndPark) {
    const auto [level, truck] = GetParam();
    Game g(level, truck);
    g.frames(30);
    GameObject* lvl = g.at("Level" + std::to_string(level));
    GameObject* car = lvl->child(static_cast<std::size_t>(truck));

    // Introduction, then the steering buttons, then the driving controls.
    ASSERT_TRUE(g.click(scene_path({kCanvas, "IntroductionPanel", "ContinueBtn"})));
    // The next panel appears after a delay, so the test waits before each click. Pressing at once
    // would aim at a button that isn't shown yet.
    g.seconds(1.6);
    ASSERT_TRUE(g.click(scene_path({kCanvas, "controlsPanel", "ArrowsBtn"})));
    g.seconds(2.1);
    ASSERT_TRUE(g.at(scene_path({kCanvas, kGamePlayPanel}))->active_self());

    // Engine, reverse, and on level 1 the camera press that opens the gas.
    ASSERT_TRUE(g.click(scene_path({kCanvas, kGamePlayPanel, "StartBtn"})));
    // Starting the engine also starts play, and with it the clock; the time spent on reversing and
    // hooking up comes out of the same 240 seconds as the road.
    EXPECT_TRUE(g.gm().isGame);
    // Reverse comes after the engine start because on level 1 the gear button is locked until
    // then. Gear -1 is reverse, and 0, seen again on the rig, is the forward gear.
    ASSERT_TRUE(g.click(scene_path({kCanvas, kGamePlayPanel, kGearButton})));
    auto* controller = car->get_component<engine::VehicleController>();
    EXPECT_TRUE(controller->engine_running());
    EXPECT_EQ(controller->gear(), -1);
    EXPECT_EQ(g.at(scene_path({kCanvas, kGamePlayPanel, kGearButton}))->get_component<engine::Image>()->sprite,
              kReverseGearSprite);
    if (level == 1) {
        ASSERT_TRUE(g.click(scene_path({kCanvas, kGamePlayPanel, kCameraButton})));
    }

    // Back up gently, in a straight line, until the truck stands in the hook-up markers.
    auto* gas = g.at(scene_path({kCanvas, kGamePlayPanel, kGasPedal}))->get_component<engine::PedalInput>();
    auto* brake = g.at(scene_path({kCanvas, kGamePlayPanel, kBrakePedal}))->get_component<engine::PedalInput>();
    GameObject* trailer = lvl->find_child(kTrailer);
    int frames = 0;
    // Gives up after 20 simulated seconds, so a truck that never reaches the markers fails with
    // the frame count instead of hanging the test.
    for (; frames < 20 * 60 && !g.gm().carAttached; ++frames) {
        // Holds the gas only below 2 m/s, a simple on and off control. The speed is negative in
        // reverse, so without fabs the condition would stay true and the truck would keep
        // accelerating into the trailer.
        gas->press(std::fabs(controller->forward_speed()) < 2.0);
        g.frames(1);
    }
    ASSERT_TRUE(g.gm().carAttached) << "after " << frames << " frames";
    gas->press(false);
    // The brake stays down until the drive starts. If the truck rolled out of the markers now,
    // carAttached would clear and the gauge would start again from empty.
    brake->press(true);
    // Straight in line, so the approach zone showed its hint and no warning.
    EXPECT_TRUE(trailer->find_child(truck == 3 ? kCheckForHeavyTruck : kCheckFor)->child(0)->active_self());
    EXPECT_FALSE(g.at(scene_path({kCanvas, "TruckMessagePanel"}))->active_self());
    const Vec3 hooked = trailer->transform().inverse_transform_point(car->transform().position());
    EXPECT_LT(std::fabs(hooked.x), 0.1);
    // The range matches the markers: the probe test loses the hold at 0.6 m forward and still has
    // it at 1 m back.
    EXPECT_LT(hooked.z, 0.5);
    EXPECT_GT(hooked.z, -2.0);

    // The gauge fills, the screen goes black, the rig takes the truck's place.
    GameObject* rig = truck == 3 ? lvl->find_child(scene_path({kAfter, kHeavyTruckRig, kHeavyTruckRig}))
                                 : lvl->find_child(kAfter)->child(static_cast<std::size_t>(truck));
    // Waits up to six seconds but stops at the frame of the swap, so the checks right after it see
    // the rig as soon as it is the player's vehicle.
    for (int i = 0; i < 6 * 60 && g.gm().playerCar.get() != rig; ++i) g.frames(1);
    ASSERT_EQ(g.gm().playerCar.get(), rig);
    EXPECT_TRUE(rig->active_in_hierarchy());
    EXPECT_EQ(g.gm().light_controller(), rig->get_component<LightController>());
    // Time for the black screen to clear, the wheels to take the load and the released cargo to
    // come to rest; the checks below assume all three.
    g.seconds(3);
    // The free trailer is gone from the level, so the pointer taken to it earlier is not used past
    // this point. The rig brings its own trailer instead.
    EXPECT_EQ(lvl->find_child(kTrailer), nullptr);
    EXPECT_TRUE(lvl->find_child(kPoints)->active_self());
    EXPECT_FALSE(g.at(scene_path({kCanvas, "FadeImage"}))->get_component<engine::Image>()->enabled());
    auto* rig_controller = rig->get_component<engine::VehicleController>();
    EXPECT_TRUE(rig_controller->engine_running());
    // The truck was in reverse at the hook-up, but the rig starts in the forward gear, and the
    // gear image has to agree with it.
    EXPECT_EQ(rig_controller->gear(), 0);
    EXPECT_EQ(g.at(scene_path({kCanvas, kGamePlayPanel, kGearButton}))->get_component<engine::Image>()->sprite, "3");
    EXPECT_EQ(g.world.find_object_of_type<engine::DrivingCamera>()->target.get(), rig);
    for (auto* w : all_in<engine::WheelCollider>(*rig)) EXPECT_TRUE(w->is_grounded()) << w->game_object().path();

    const GameObject* rig_trailer = rig->find_child("RigTrailer");
    ASSERT_NE(rig_trailer, nullptr);
    // Trucks 0 to 2 carry the level's own cargo, left in its place over the new trailer. Truck 3
    // has a longer and wider trailer and brings the cargo stored beside its rig.
    const GameObject* cargo = truck == 3 ? lvl->find_child(scene_path({kAfter, kHeavyTruckRig, kHeavyTruckCargo}))
                                         : lvl->find_child(kAssets);
    ASSERT_NE(cargo, nullptr);
    const double length = truck == 3 ? 15.0 : 13.0;
    const double width = truck == 3 ? 2.9 : 2.6;
    for (const auto& piece : cargo->children()) {
        // From here on nothing but weight and friction keeps the load on the deck, so the drive is
        // also a test of how gently the bends are taken.
        EXPECT_FALSE(piece->get_component<engine::Rigidbody>()->isKinematic) << piece->name();
        EXPECT_FLOAT_EQ(piece->get_component<engine::BoxCollider>()->material.dynamicFriction, 0.8f) << piece->name();
        expect_on_deck(*piece, *rig_trailer, length, width);
    }
    if (level == 1) {
        EXPECT_TRUE(g.at(scene_path({kCanvas, "infoPanel2"}))->active_self());
        // Level 1 shows one more message after the hook-up, and it has to be dismissed before play
        // goes on, as the isGame check after it confirms.
        ASSERT_TRUE(g.click(scene_path({kCanvas, "infoPanel2", "OkBtn"})));
    }
    EXPECT_TRUE(g.gm().isGame);

    // Along the road to the bay, inside the clock, and parked until the gauge completes the level.
    brake->press(false);
    app::RouteDriver driver = route_driver(g, *lvl, *rig);
    // Kept to tell how far the rig has come, for the trailer measurement in the loop.
    const Vec3 from = rig->transform().position();
    bool parked = false;
    double truck_off = 0, trailer_off = 0;
    // Three ways out: parked, play ended by a failure such as lost cargo or time running out, or
    // 230 seconds gone. The last is below the 240 on the clock, and the assertion after the loop
    // tells success from the other two.
    for (int i = 0; i < 230 * 60 && g.gm().isGame && !parked; ++i) {
        // The driver sets the pedals first and the frame then acts on them; the other way round,
        // each decision would take effect a frame late.
        parked = driver.step();
        g.frames(1);
        // Samples the distance six times a second and keeps the largest, so one wide bend counts
        // even if the rest of the drive is exact.
        if (i % 10) continue;
        truck_off = std::max(truck_off, driver.off_route(rig->transform().position()));
        // The trailer's axles, once they have left the apron behind the route's start.
        if (Vec3::distance(rig->transform().position(), from) > 25) {
            // A trailer cuts corners that its truck takes correctly, so its axles, 10.5 m behind
            // the trailer's origin, are measured separately from the truck.
            trailer_off = std::max(trailer_off, driver.off_route(rig_trailer->transform().transform_point({0, 0, -10.5})));
        }
    }
    // Recorded before the checks, so the test report holds the figures even when one of them
    // fails.
    RecordProperty("truck_off_route", std::to_string(truck_off));
    RecordProperty("trailer_off_route", std::to_string(trailer_off));
    // Truck and trailer keep to the road, 9 to 10 m wide, through every bend.
    EXPECT_LT(truck_off, 3.0);
    // On the narrowest road, 9 m, the edge is 4.5 m from the middle. The wide trailer takes 1.45 m
    // to each side, which leaves 3.05, so 3.0 keeps its wheels on the road.
    EXPECT_LT(trailer_off, 3.0);
    ASSERT_TRUE(parked) << "stopped at " << rig->transform().position().x << ", " << rig->transform().position().z
                        << " with " << g.gm().seconds_left() << " s left";
    const int left_when_parked = g.gm().seconds_left();
    EXPECT_GT(left_when_parked, 0);
    // Lets go of the pedals, so that the parking gauge has to fill with the rig standing by
    // itself.
    driver.release();
    for (const auto& piece : cargo->children()) expect_on_deck(*piece, *rig_trailer, length, width);
    // Up to ten seconds for the gauge to fill and the panel to appear, ending early once it shows.
    for (int i = 0; i < 10 * 60 && !g.at(scene_path({kCanvas, "levelCompletePanel"}))->active_self(); ++i) g.frames(1);
    EXPECT_TRUE(g.at(scene_path({kCanvas, "levelCompletePanel"}))->active_self())
        << "parking gauge at " << g.gm().parkingImage->fill();
    EXPECT_FALSE(g.gm().isGame);
    // Progress is stored under a name that counts from 0: finishing level 1 sets "level0". This is
    // separate from "Level" with a capital, which holds the chosen level.
    EXPECT_EQ(g.world.store().get_int("level" + std::to_string(level - 1)), 1);
    RecordProperty("seconds_left", left_when_parked);
}

INSTANTIATE_TEST_SUITE_P(GameplayScene, Delivery, testing::ValuesIn(every_level_and_truck()), case_name);

// ---- the menu ----

TEST(MenuScene, LoadsWithTheAdManager) {
    // Scene 0 is the menu. Level and truck are set by the same constructor and play no part in
    // these checks.
    Game g(1, 0, 0);
    // It moves itself among the objects that outlive the scene as it wakes.
    GameObject* ads = g.world.find("AdManager");
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ads->get_component<AdManager>(), nullptr);
    g.frames(2);
    // Instance is shared by the whole program, and the earlier tests had ad managers in their own
    // worlds. Comparing it with this world's component shows that it doesn't still point to one of
    // those.
    EXPECT_EQ(AdManager::Instance.get(), ads->get_component<AdManager>());
}

}  // namespace
