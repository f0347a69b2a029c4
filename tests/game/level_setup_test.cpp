// Setting up a level visit: the level table, the fall-back for levels and trucks the scene does
// not hold, the held cargo and the level-1 guidance locks.
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/physics/rigidbody.h"
#include "engine/vehicle/pedal_input.h"
#include "game/level_link/scene_names.h"
#include "level_visit.h"

namespace convoy_test {
namespace {

using namespace scene_names;

struct TableRow {
    int level;
    int score;
};

// The rows include level 6, the one here with a score of 120, so a single score given to all
// levels would fail. Levels count from 1 but the level array from 0, hence level - 1, and truck 0
// is the level object's first child.
TEST(LevelSetup, EveryLevelTakesItsScoreAndTimeFromTheTable) {
    for (TableRow row : {TableRow{1, 300}, {2, 300}, {5, 300}, {6, 120}, {7, 300}, {12, 300}}) {
        SCOPED_TRACE(row.level);
        VISIT_ALONE(v, row.level, 0);
        EXPECT_EQ(v.gm().levelManager->levelScore, row.score);
        EXPECT_EQ(v.gm().levelManager->levelTime, 240);
        EXPECT_EQ(v.clock(), "04:00");
        std::vector<engine::GameObject*> levels = v.world.find_all_with_tag(kLevelObjectTag);
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0], v.gm().levelManager->level[row.level - 1].get());
        EXPECT_EQ(v.gm().playerCar.get(), levels[0]->child(0));
    }
}

// The first pair is what the store asks for, the second what the visit must play and write back.
struct Fallback {
    int level, truck;
    int played_level, played_truck;
};

// Level and truck fall back separately: {99, 2} plays level 1 but keeps truck 2, while {4, 9}
// keeps level 4 and plays truck 0. Zero and negative levels also become level 1, and truck -1
// becomes truck 0.
TEST(LevelSetup, ALevelOrTruckTheSceneDoesNotHoldFallsBackAndIsStored) {
    for (Fallback f : {Fallback{0, 0, 1, 0}, {-3, 1, 1, 1}, {99, 2, 1, 2}, {4, 9, 4, 0}, {5, -1, 5, 0}}) {
        SCOPED_TRACE(std::to_string(f.level) + "/" + std::to_string(f.truck));
        // The scene is cut to the level expected to be played. VISIT_ALONE would cut it to the
        // level asked for, such as 99, which the scene does not hold.
        LevelVisit v(f.level, f.truck, {f.played_level});
        ASSERT_TRUE(v.status()) << v.status().message();
        EXPECT_EQ(v.world.store().get_int("Level"), f.played_level);
        EXPECT_EQ(v.world.store().get_int("currentSelectedCar"), f.played_truck);
        engine::GameObject* level = v.gm().levelManager->level[f.played_level - 1].get();
        EXPECT_TRUE(level->active_self());
        EXPECT_EQ(v.gm().playerCar.get(), level->child(f.played_truck));
        EXPECT_TRUE(v.world.log().contains("LevelManager: stored"));
    }
}

TEST(LevelSetup, ACargoPieceIsHeldFixedOneSecondAfterTheStart) {
    VISIT_ALONE(v, 2, 0);
    ASSERT_TRUE(v.gm().assests);
    // Without this check an empty cargo would pass, since the loop below would have nothing to
    // test.
    ASSERT_GT(v.gm().assests->child_count(), 0u);
    v.seconds(1.1);
    for (const auto& piece : v.gm().assests->children()) {
        auto* body = piece->get_component<engine::Rigidbody>();
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_FALSE(body->useGravity);
        EXPECT_EQ(piece->tag(), "Assests");
    }
}

// The gear and gas locks have two parts, the Button's interactable flag and the enabled state of
// the control's own component, so both are checked.
TEST(LevelSetup, LevelOneStartsWithGearCameraAndGasLocked) {
    VISIT_ALONE(v, 1, 0);
    EXPECT_FALSE(v.button(kGearButton)->interactable);
    EXPECT_FALSE(v.control(kGearButton)->get_component<engine::DashboardButton>()->enabled());
    EXPECT_FALSE(v.button(kCameraButton)->interactable);
    EXPECT_FALSE(v.button(kGasPedal)->interactable);
    EXPECT_FALSE(v.control(kGasPedal)->get_component<engine::PedalInput>()->enabled());
}

TEST(LevelSetup, OtherLevelsLeaveTheDrivingButtonsAsTheSceneHasThem) {
    VISIT_ALONE(v, 3, 0);
    EXPECT_TRUE(v.button(kGearButton)->interactable);
    EXPECT_TRUE(v.control(kGearButton)->get_component<engine::DashboardButton>()->enabled());
    EXPECT_TRUE(v.button(kCameraButton)->interactable);
    EXPECT_TRUE(v.control(kGasPedal)->get_component<engine::PedalInput>()->enabled());
}

// The trailer carries two check objects, and truck 3 must swap them: the ordinary one off and the
// heavy one on.
TEST(LevelSetup, TruckThreeUsesItsOwnTrailerCheck) {
    VISIT_ALONE(v, 1, 3);
    EXPECT_FALSE(v.gm().Trailer->find_child(kCheckFor)->active_self());
    EXPECT_TRUE(v.gm().Trailer->find_child(kCheckForHeavyTruck)->active_self());
}

// A scene with a thirteenth level: the table stops at twelve, so its own values stay.
TEST(LevelSetup, AThirteenthLevelKeepsTheScenesValues) {
    nlohmann::json scene;
    std::ifstream(std::string(CONVOY_ASSETS_DIR) + "/scenes/gameplay.json") >> scene;
    nlohmann::json* manager = nullptr;
    // Walks the children at every depth, because the object holding the LevelManager need not be
    // at the top of the scene. It is a std::function so that the lambda can call itself.
    std::function<void(nlohmann::json&)> find = [&](nlohmann::json& o) {
        for (auto& c : o.value("components", nlohmann::json::array())) {
            if (c["type"] == "LevelManager") manager = &o;
        }
        if (o.contains("children")) {
            for (auto& child : o["children"]) find(child);
        }
    };
    for (auto& o : scene["objects"]) find(o);
    ASSERT_NE(manager, nullptr);
    nlohmann::json& levels = scene["objects"];
    nlohmann::json* twelfth = nullptr;
    for (auto& o : levels) {
        if (o.value("name", "") == "Level12") twelfth = &o;
    }
    ASSERT_NE(twelfth, nullptr);
    // The new level is a full copy of Level12 under another name, so it brings the trucks and
    // other children a level needs to load.
    nlohmann::json thirteenth = *twelfth;
    thirteenth["name"] = "Level13";
    levels.push_back(thirteenth);
    for (auto& c : (*manager)["components"]) {
        if (c["type"] != "LevelManager") continue;
        // The manager's list must name the new level too, or 13 would count as a level the scene
        // does not hold and fall back to 1. The values 777 and 100 differ from the table's scores
        // and its 240 s, so they show whether the scene's own values survived; 100 s reads as
        // 01:40.
        c["level"].push_back("Level13");
        c["levelScore"] = 777;
        c["levelTime"] = 100;
    }
    const std::string file = testing::TempDir() + "gameplay13.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // visit loads it.
    std::ofstream(file) << scene.dump();
    LevelVisit v(13, 0, file);
    ASSERT_TRUE(v.status()) << v.status().message();
    EXPECT_EQ(v.gm().levelManager->levelScore, 777);
    EXPECT_EQ(v.gm().levelManager->levelTime, 100);
    EXPECT_EQ(v.clock(), "01:40");
    EXPECT_EQ(v.world.store().get_int("Level"), 13);
}

}  // namespace
}  // namespace convoy_test
