// Scene files: prefabs under overrides, references by path, and load errors that name the file,
// the JSON path and the problem while the running scene stays untouched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/object_path.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "probe.h"

namespace convoy_test {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::World;

// Gives each test a fresh assets folder on disk, with two prefabs, and a world that knows Probe
// and two scene files. The scene files themselves are written by the tests that need them.
class SceneFiles : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char tmpl[] = "/tmp/convoy-scenes-XXXXXX";
        m_dir = mkdtemp(tmpl);
        fs::create_directories(m_dir / "prefabs");
        fs::create_directories(m_dir / "scenes");
        w.set_assets_dir(m_dir);
        // load_scene takes an index into this list: 0 is a.json and 1 is b.json.
        w.set_scene_files({"scenes/a.json", "scenes/b.json"});
        // Must come before any load, since scene files name component types as text and an unknown
        // name is an error.
        w.types().add<Probe>();
        // In both prefabs the Probe sits on the prefab's root, and "~" leads to that object within
        // the same instance. Wheel is a prefab inside this prefab, so nested references are
        // covered too.
        write("prefabs/truck.json", R"({
            "name": "Truck", "tag": "PlayerCar",
            "components": [{"type": "Probe", "label": "truck", "count": 1, "target": "~/CamPos"}],
            "children": [{"name": "CamPos", "position": [0, 2, -6]},
                         {"name": "Wheel", "prefab": "wheel"}]
        })");
        write("prefabs/wheel.json", R"({"name": "Wheel", "components": [{"type": "Probe", "label": "wheel", "target": "~"}]})");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the next line loads it. An existing file is replaced.
    void write(const std::string& rel, const std::string& text) { std::ofstream(m_dir / rel) << text; }

    engine::Status load_text(const std::string& text) {
        // The scene is built apart from the running one and handed over only if the load
        // succeeded; on an error it is dropped here and w goes on with what it had.
        auto scene = std::make_unique<engine::Scene>(w, "t", 0);
        engine::SceneLoader loader(w);
        engine::Status s = loader.load_text(text, "test.json", *scene);
        if (s) w.switch_to(std::move(scene));
        return s;
    }

    World w;
    fs::path m_dir;
};

TEST_F(SceneFiles, PrefabsTakeOverridesAndKeepTheirInnerReferences) {
    // Truck0 overrides parts of the prefab and Truck1 only its name, so the second shows that the
    // overrides of the first did not leak into the shared prefab.
    engine::Status loaded = load_text(R"({"objects": [
        {"name": "Level1", "children": [
            {"prefab": "truck", "name": "Truck0", "position": [5, 0, 0],
             "components": [{"type": "Probe", "count": 3}],
             "children": [{"name": "CamPos", "active": false}, {"name": "Extra"}]},
            {"prefab": "truck", "name": "Truck1"}]},
        {"name": "Manager", "components": [{"type": "Probe", "label": "m", "partner": "Level1/Truck1",
                                             "target": "Level1/Truck0/CamPos", "codes": [1, 2, 3]}]}
    ]})");
    ASSERT_TRUE(loaded) << loaded.message();
    GameObject* t0 = w.scene().find_path("Level1/Truck0");
    GameObject* t1 = w.scene().find_path("Level1/Truck1");
    ASSERT_TRUE(t0 && t1);
    auto* p0 = t0->get_component<Probe>();
    auto* p1 = t1->get_component<Probe>();
    EXPECT_EQ(t0->tag(), "PlayerCar");
    // The component entry in the scene is merged into the prefab's Probe: count is replaced, while
    // label, which the entry does not mention, keeps the prefab's value.
    EXPECT_EQ(p0->count, 3);
    EXPECT_EQ(p1->count, 1);
    EXPECT_EQ(p0->label, "truck");
    EXPECT_EQ(p0->target.get(), t0->find_child("CamPos"));
    EXPECT_EQ(p1->target.get(), t1->find_child("CamPos"));
    // The child entry named CamPos changes the prefab's own child in this instance only. Extra
    // matches nothing in the prefab and is added.
    EXPECT_FALSE(t0->find_child("CamPos")->active_self());
    EXPECT_TRUE(t1->find_child("CamPos")->active_self());
    EXPECT_NE(t0->find_child("Extra"), nullptr);
    // Every instance, nested ones too, has references of its own, though the prefab is read once.
    EXPECT_EQ(t0->find_child("Wheel")->get_component<Probe>()->target.get(), t0->find_child("Wheel"));
    EXPECT_EQ(t1->find_child("Wheel")->get_component<Probe>()->target.get(), t1->find_child("Wheel"));
    // The truck's x of 5 from the override plus the camera's local 0.
    EXPECT_NEAR(t0->find_child("CamPos")->transform().position().x, 5, 1e-9);

    auto* m = w.find("Manager")->get_component<Probe>();
    // A reference to a component is written as the path of its object and resolves to the Probe
    // found there.
    EXPECT_EQ(m->partner.get(), p1);
    EXPECT_EQ(m->target.get(), t0->find_child("CamPos"));
    EXPECT_EQ(m->codes, (std::vector<int>{1, 2, 3}));
}

struct BadScene {
    const char* text;
    // An empty message marks text that must load without error.
    const char* message;  // what the error must contain
};

TEST_F(SceneFiles, ErrorsNameTheFileThePlaceAndTheProblem) {
    const BadScene cases[] = {
        {"{\"objects\": [\n  {\"name\": \"A\",}\n]}", "test.json: line 2, column 16: invalid JSON"},
        {R"({"objects": {}})", "test.json: /objects: expected an array of objects"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "test.json: /objects/0/components/0/type: unknown component \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 1}]}]})",
         "test.json: /objects/0/components/0/cuont: Probe has no field \"cuont\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "x"}]}]})",
         "/objects/0/components/0/count: expected an integer, got \"x\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "secret": 1}]}]})", "Probe.secret is read-only"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "target": "Nowhere/X"}]}]}]})",
         "/objects/0/children/0/components/0/target: no object at \"Nowhere/X\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "partner": "A"}]}, {"name": "B"}]})", ""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "partner": "B"}]}, {"name": "B"}]})",
         "\"B\" has no Probe"},
        {R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", "/objects/0/positon: unknown key \"positon\""},
        {R"({"objects": [{"name": "A", "position": [0, 0]}]})", "/objects/0/position: expected three numbers"},
        {R"({"objects": [{"prefab": "missing"}]})", "/objects/0/prefab: no prefab \"missing\""},
        {R"({"objects": [{"components": []}]})", "/objects/0: an object needs a \"name\""},
        // The parser reports a number beyond the double range as out_of_range, not parse_error.
        {"{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e400, 0, 0]}\n]}",
         "test.json: line 2, column 30: invalid JSON: number overflow parsing '1e400'"},
        {R"({"objects": [{"name": "Flag[2]"}]})", "/objects/0/name: \"Flag[2]\": a name ending in [n]"},
    };
    for (const BadScene& c : cases) {
        engine::Status s = load_text(c.text);
        // Needs its own branch: searching for an empty string succeeds in any message, so the
        // check below could not tell success from failure.
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(s) << s.message();
            continue;
        }
        EXPECT_FALSE(s) << c.text;
        EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
    }
}

TEST_F(SceneFiles, AnErrorInsideAPrefabNamesThePrefabFile) {
    // The path in the error starts at the root of the prefab file, not at the scene object that
    // uses it.
    write("prefabs/broken.json", R"({"name": "B", "components": [{"type": "Probe", "speed": true}]})");
    // Expanding this prefab would never end, so the loader has to notice the repeat and report it.
    write("prefabs/loop.json", R"({"name": "L", "children": [{"prefab": "loop"}]})");
    engine::Status s = load_text(R"({"objects": [{"prefab": "broken"}]})");
    EXPECT_NE(s.message().find("prefabs/broken.json: /components/0/speed: expected a number"), std::string::npos)
        << s.message();
    s = load_text(R"({"objects": [{"prefab": "loop"}]})");
    EXPECT_NE(s.message().find("includes itself"), std::string::npos) << s.message();
}

TEST_F(SceneFiles, ANumberBeyondTheDoubleRangeInAPrefabNamesThePrefabFile) {
    write("prefabs/huge.json", "{\"name\": \"H\",\n \"scale\": [1, -1e400, 1]}");
    engine::Status s = load_text(R"({"objects": [{"prefab": "huge"}]})");
    EXPECT_NE(s.message().find("prefabs/huge.json: line 2, column 15: invalid JSON: number overflow"), std::string::npos)
        << s.message();
}

// Text for objects nested depth deep, each the only child of the one above.
std::string nested(int depth, const std::string& innermost) {
    std::string text;
    // Each object adds two levels of JSON, its own braces and the children array, but only one
    // level of objects. The two limits tested below count these different things.
    for (int i = 0; i < depth; ++i) text += "{\"name\": \"N\", \"children\": [";
    text += innermost;
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST_F(SceneFiles, NestingTooDeepIsALoadErrorNotACrash) {
    // Thousands deep: refused by the JSON reader before anything walks it.
    engine::Status s = load_text(R"({"objects": [)" + nested(5000, "") + "]}");
    ASSERT_FALSE(s);
    // The outer object and its array use 13 characters and 2 levels. Each nested object adds 27
    // characters and 2 levels, so 255 of them reach level 512 at column 13 + 255 * 27 = 6898. The
    // next brace, at column 6899, would open level 513.
    EXPECT_NE(s.message().find("test.json: line 1, column 6899: invalid JSON: nested deeper than 512 levels"),
              std::string::npos) << s.message();
    // Within the JSON limit in each file, but too deep once a prefab adds its own levels.
    write("prefabs/tower.json", nested(200, R"({"name": "Top"})"));
    // The tower has 200 objects plus Top, 201 levels, which take 401 levels of JSON and fit the
    // reader's limit. Under 100 outer objects Top would be at level 301, past the 256 allowed for
    // objects.
    s = load_text(R"({"objects": [)" + nested(100, R"({"prefab": "tower"})") + "]}");
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find("prefabs/tower.json: /children/0"), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("objects nest deeper than 256 levels"), std::string::npos) << s.message();
    // The same when the prefab was read once already, where it fitted.
    s = load_text(R"({"objects": [{"prefab": "tower"}, )" + nested(100, R"({"prefab": "tower"})") + "]}");
    // The first tower ends at level 201 and loads; the second starts at level 101. Depth therefore
    // has to be checked for each use and not just when the file is read.
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find("prefabs/tower.json: /children/0"), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("objects nest deeper than 256 levels"), std::string::npos) << s.message();
    // A deep tree within the limits still loads.
    ASSERT_TRUE(load_text(R"({"objects": [)" + nested(40, R"({"prefab": "tower"})") + "]}"));
    // 40 outer objects and 201 in the tower make 241 levels, under the limit of 256. Top is the
    // innermost, so finding it shows the whole chain was built.
    EXPECT_NE(w.find("Top"), nullptr);
}

TEST_F(SceneFiles, SameNamedChildrenOfAnInstanceStayApartAndAreAddressedByIndex) {
    write("prefabs/yard.json", R"({"name": "Yard", "children": [
        {"name": "Flag", "components": [{"type": "Probe", "label": "first"}]},
        {"name": "Flag", "components": [{"type": "Probe", "label": "second"}]},
        {"name": "Post"}]})");
    // Flag[2] addresses the prefab's second Flag. The first plain Flag entry changes the prefab's
    // first one, and the next two become new children, third and fourth. Plain has no prefab, so
    // both of its Flags are simply created.
    engine::Status loaded = load_text(R"({"objects": [
        {"prefab": "yard", "children": [
            {"name": "Flag[2]", "position": [0, 0, 2]},
            {"name": "Flag", "components": [{"type": "Probe", "count": 7}]},
            {"name": "Flag", "position": [0, 0, 3], "components": [{"type": "Probe", "label": "third"}]},
            {"name": "Flag", "position": [0, 0, 4], "components": [{"type": "Probe", "label": "fourth"}]}]},
        {"name": "Plain", "children": [{"name": "Flag", "position": [1, 0, 0]}, {"name": "Flag", "position": [2, 0, 0]}]},
        {"name": "Pointer", "components": [{"type": "Probe", "target": "Yard/Flag[4]"}]}
    ]})");
    ASSERT_TRUE(loaded) << loaded.message();
    GameObject* yard = w.scene().find_path("Yard");
    // Two Flags and the Post from the prefab, and two Flags added by the instance.
    ASSERT_EQ(yard->children().size(), 5u);
    // Flag and Flag[1] are the same object. The added Flags come after Post among the children,
    // but the index counts only the same name, so they are 3 and 4.
    const struct {
        const char* path;
        const char* label;
        int count;
        double z;
    } flags[] = {{"Yard/Flag", "first", 7, 0}, {"Yard/Flag[1]", "first", 7, 0}, {"Yard/Flag[2]", "second", 0, 2},
                 {"Yard/Flag[3]", "third", 0, 3}, {"Yard/Flag[4]", "fourth", 0, 4}};
    for (const auto& f : flags) {
        // Adds the path to the failure messages of this round, since the checks below do not print
        // it.
        SCOPED_TRACE(f.path);
        GameObject* flag = engine::ObjectPath::in(w.scene(), f.path);
        ASSERT_NE(flag, nullptr);
        // The index is part of the address only; the override written as Flag[2] must not rename
        // the object.
        EXPECT_EQ(flag->name(), "Flag");
        EXPECT_EQ(flag->get_component<Probe>()->label, f.label);
        EXPECT_EQ(flag->get_component<Probe>()->count, f.count);
        EXPECT_NEAR(flag->transform().local_position().z, f.z, 1e-9);
    }
    // A reference in a scene file may use an index too, and may lead to a child that the instance
    // itself added.
    EXPECT_EQ(w.find("Pointer")->get_component<Probe>()->target.get(), engine::ObjectPath::in(w.scene(), "Yard/Flag[4]"));
    EXPECT_EQ(w.scene().find_path("Plain")->children().size(), 2u);
    EXPECT_NEAR(engine::ObjectPath::in(w.scene(), "Plain/Flag[2]")->transform().local_position().x, 2, 1e-9);
    // One past the last, zero although counting starts at 1, an index that is no number, and a
    // second Post where there is one: a lookup gives null for each.
    for (const char* missing : {"Yard/Flag[5]", "Yard/Flag[0]", "Yard/Flag[x]", "Yard/Post[2]"}) {
        EXPECT_EQ(engine::ObjectPath::in(w.scene(), missing), nullptr) << missing;
    }

    // In a scene file the same mistakes are errors and not nulls. An indexed name must fit the
    // prefab's own children, so Flag[3] is refused here although lookups can reach a third Flag
    // once one has been added.
    for (const auto& [name, message] : {std::pair{"Flag[3]", "the prefab has 2 \"Flag\", so there is no \"Flag[3]\""},
                                         std::pair{"Flag[0]", "bad index in \"Flag[0]\""}}) {
        // The name is put into the text of a scene, so the error has to point at the name of the
        // first child of the first object.
        engine::Status s = load_text(std::string(R"({"objects": [{"prefab": "yard", "children": [{"name": ")") + name +
                                     R"("}]}]})");
        EXPECT_FALSE(s) << name;
        EXPECT_NE(s.message().find(std::string("test.json: /objects/0/children/0/name: ") + message), std::string::npos)
            << s.message();
    }
}

TEST_F(SceneFiles, AFailedLoadLeavesTheRunningSceneWhole) {
    write("scenes/a.json", R"({"objects": [{"name": "Menu"}]})");
    // Game is valid and stands before the object that fails, so finding it afterwards would mean
    // that a half-loaded scene had got into the running one.
    write("scenes/b.json", R"({"objects": [{"name": "Game"}, {"name": "Bad", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(w.load_scene(0));
    engine::Status s = w.load_scene(1);
    EXPECT_FALSE(s);
    EXPECT_NE(s.message().find("scenes/b.json: /objects/1/components/0/type"), std::string::npos) << s.message();
    EXPECT_NE(w.find("Menu"), nullptr);
    EXPECT_EQ(w.find("Game"), nullptr);
    // An index outside the list of two scene files fails the load.
    EXPECT_FALSE(w.load_scene(7));
    // A folder where the file should be has no text to read.
    fs::remove(m_dir / "scenes/b.json");
    // On Linux a folder can be opened for reading and may fail only when it is read, so checking
    // that the file opened is not enough to report this.
    fs::create_directories(m_dir / "scenes/b.json");
    s = w.load_scene(1);
    EXPECT_NE(s.message().find("scenes/b.json: cannot be read"), std::string::npos) << s.message();
    EXPECT_NE(w.find("Menu"), nullptr);
}

TEST_F(SceneFiles, AsyncLoadReportsProgressAndSwitchesAtAFrameBoundary) {
    write("scenes/a.json", R"({"objects": [{"name": "Menu"}]})");
    write("scenes/b.json", R"({"objects": [{"name": "Game", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(w.load_scene(0));
    // Made in the menu scene but marked to be kept, so it must still be there after the switch.
    GameObject& kept = w.create_object("Ads");
    w.keep_across_scenes(kept);
    auto load = w.load_scene_async(1);
    // Progress stays at 0 until a frame has run.
    EXPECT_EQ(load->progress(), 0);
    w.frame(1.0 / 60);
    // After the first frame the load waits at 0.9 with the old scene still in place; the switch
    // comes with the second frame, and only then is the load done.
    EXPECT_DOUBLE_EQ(load->progress(), 0.9);
    EXPECT_FALSE(load->is_done());
    EXPECT_NE(w.find("Menu"), nullptr);
    w.frame(1.0 / 60);
    EXPECT_TRUE(load->is_done());
    EXPECT_EQ(w.find("Menu"), nullptr);
    EXPECT_NE(w.find("Ads"), nullptr);
    auto* p = w.find("Game")->get_component<Probe>();
    // The switch happens too late in that frame for the new objects to start, so Probe starts with
    // the following one.
    EXPECT_FALSE(p->started());
    w.frame(1.0 / 60);
    EXPECT_TRUE(p->started());
}

TEST_F(SceneFiles, AnAsyncLoadThatFailsStopsWithTheMessage) {
    write("scenes/a.json", R"({"objects": [{"name": "Menu"}]})");
    // The text breaks off inside the array, so the load fails while the JSON is being read.
    write("scenes/b.json", R"({"objects": [)");
    ASSERT_TRUE(w.load_scene(0));
    auto load = w.load_scene_async(1);
    w.frame(1.0 / 60);
    EXPECT_TRUE(load->failed());
    // An async load has no status to return to its caller; the message is kept by the world, and
    // the menu goes on running.
    EXPECT_NE(w.failure().find("scenes/b.json: line 1"), std::string::npos) << w.failure();
    EXPECT_NE(w.find("Menu"), nullptr);
}

}  // namespace
}  // namespace convoy_test
