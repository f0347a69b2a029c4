// CutScene: the gameplay scene with only some levels whole, written to a scratch file for a test.
// The other levels stay as empty shells under their names and tag, so the level table and the
// level controller's references resolve as on the whole scene; the whole ones build no navigation
// mesh (the bake is most of a visit's cost and only the patrols use it: they stand still). A rule
// that does not depend on the levels' geometry (panels, the clock, outcomes, set-up locks) runs on
// it without loading twelve levels.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "game/level_link/scene_names.h"

namespace convoy_test {

class CutScene {
public:
    explicit CutScene(std::initializer_list<int> whole_levels);
    ~CutScene();
    CutScene(const CutScene&) = delete;
    CutScene& operator=(const CutScene&) = delete;

    // Empty when the gameplay scene could not be read or written; the visit then fails to load.
    const std::string& file() const { return m_file; }

private:
    std::string m_file;
};

namespace cut_scene_detail {

inline const nlohmann::json& gameplay_scene() {
    static const nlohmann::json scene = [] {
        nlohmann::json j;
        std::ifstream in(std::string(CONVOY_ASSETS_DIR) + "/scenes/gameplay.json");
        if (in) j = nlohmann::json::parse(in, nullptr, false);
        return j;
    }();
    return scene;
}

inline bool is_level(const nlohmann::json& o, int& number) {
    const std::string name = o.value("name", "");
    if (name.rfind("Level", 0) != 0 || name.size() == 5) return false;
    if (!std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    number = std::stoi(name.substr(5));
    return true;
}

}  // namespace cut_scene_detail

inline CutScene::CutScene(std::initializer_list<int> whole_levels) {
    const nlohmann::json& whole = cut_scene_detail::gameplay_scene();
    if (!whole.is_object() || !whole.contains("objects")) return;
    nlohmann::json cut = whole;
    for (nlohmann::json& o : cut["objects"]) {
        int number = 0;
        if (!cut_scene_detail::is_level(o, number)) continue;
        if (std::find(whole_levels.begin(), whole_levels.end(), number) != whole_levels.end()) {
            o["components"].push_back({{"type", "NavMeshSurface"}, {"enabled", false}});
            continue;
        }
        // What the level's prefab gives a level root, without its contents.
        o = {{"name", o["name"]}, {"tag", scene_names::kLevelObjectTag}, {"active", false}};
    }
    // Test programs run side by side and a test may cut several scenes: each gets its own file.
    static int count = 0;
    const std::string file = testing::TempDir() + "cut_gameplay_" + std::to_string(getpid()) + "_" +
                             std::to_string(++count) + ".json";
    std::ofstream out(file);
    out << cut.dump();
    if (out.good()) m_file = file;
}

inline CutScene::~CutScene() {
    if (!m_file.empty()) std::remove(m_file.c_str());
}

}  // namespace convoy_test
