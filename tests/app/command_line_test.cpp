// The program's flags and where its saved progress goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/store_location.h"

namespace convoy_test {
namespace {

using Args = std::vector<std::string>;

// Parses argument lists in memory and checks the resulting values, the scene to start in and the
// exact error texts, then checks which path is chosen for the store file. Each argument list gets
// a CommandLine of its own, so no flag carries over from one case to the next. The store path is
// worked out from values handed in as arguments, which keeps the tests independent of the real
// environment.
TEST(CommandLine, FlagsAreReadWithTheirDefaultsAndTheStartScene) {
    app::CommandLine none;
    ASSERT_TRUE(none.parse({}));
    EXPECT_EQ(none.start_scene(), 0);
    EXPECT_EQ(none.fps(), 60);
    EXPECT_EQ(none.seconds(), 5);
    // These values have no default: they test as false until their flag is given, so a caller must
    // check them before reading through them.
    EXPECT_FALSE(none.script() || none.level() || none.truck() || none.seed() || none.data_dir());

    app::CommandLine all;
    // A lone "-" is taken as the value of --script and not as another flag.
    ASSERT_TRUE(all.parse({"--headless", "--script", "-", "--fps", "30", "--seed", "42", "--seconds", "0.5", "--log",
                           "--data-dir", "/tmp/d", "--level", "12", "--truck", "0"}));
    EXPECT_TRUE(all.headless() && all.log());
    EXPECT_EQ(*all.script(), "-");
    EXPECT_EQ(all.fps(), 30);
    EXPECT_EQ(*all.seed(), 42u);
    EXPECT_EQ(all.seconds(), 0.5);
    EXPECT_EQ(*all.data_dir(), "/tmp/d");
    EXPECT_EQ(*all.level(), 12);
    EXPECT_EQ(*all.truck(), 0);
    // The window size is read from the empty command line, because the list above gives no
    // --window and would show the same defaults.
    EXPECT_EQ(none.window_width(), 1280);
    EXPECT_EQ(none.window_height(), 720);

    app::CommandLine window;
    ASSERT_TRUE(window.parse({"--window", "800x600", "--fullscreen", "--frames", "90", "--screenshot", "a.png"}));
    EXPECT_EQ(window.window_width(), 800);
    EXPECT_EQ(window.window_height(), 600);
    EXPECT_TRUE(window.fullscreen());
    EXPECT_EQ(*window.frames(), 90u);
    EXPECT_EQ(*window.screenshot(), "a.png");

    // The ends of each range are allowed.
    app::CommandLine slowest;
    // Frames and seconds can be given together; both values are kept as they were written.
    ASSERT_TRUE(slowest.parse({"--fps", "1", "--seconds", "3600", "--frames", "1000000"}));
    EXPECT_EQ(slowest.fps(), 1);
    EXPECT_EQ(slowest.seconds(), 3600);
    EXPECT_EQ(*slowest.frames(), 1000000u);
    app::CommandLine fastest;
    // Zero is a valid length for both seconds and frames, while the frame rate has to be at least
    // 1.
    ASSERT_TRUE(fastest.parse({"--fps", "1000", "--seconds", "0", "--frames", "0"}));
    EXPECT_EQ(fastest.fps(), 1000);

    struct SceneCase {
        Args args;
        int scene;
    };
    // A level or a truck alone leads to scene 1, where the plain default is 0. An explicit --scene
    // wins over that, even when it names scene 0, so "not given" and "given as 0" have to be told
    // apart.
    const SceneCase scenes[] = {
        {{"--scene", "1"}, 1},
        {{"--scene", "2"}, 2},
        {{"--level", "3"}, 1},
        {{"--truck", "2"}, 1},
        {{"--level", "3", "--scene", "0"}, 0},
    };
    for (const SceneCase& c : scenes) {
        app::CommandLine line;
        ASSERT_TRUE(line.parse(c.args));
        EXPECT_EQ(line.start_scene(), c.scene) << c.args[0];
    }
}

TEST(CommandLine, ABadFlagIsNamedInTheError) {
    struct BadCase {
        Args args;
        const char* message;
    };
    // A value that starts with two dashes counts as missing, as in --data-dir followed by --log,
    // but -1 is read as a value and fails on its range. Numbers must be read to their end: 3x is
    // refused and not cut to 3. The rows that pair flags hold values that are fine alone and fail
    // only together.
    const BadCase cases[] = {
        {{"--fly"}, "unknown flag \"--fly\""},
        {{"level"}, "unexpected argument \"level\""},
        {{"--fps"}, "--fps: missing value"},
        {{"--data-dir", "--log"}, "--data-dir: missing value"},
        {{"--fps", "0"}, "--fps: expected a number from 1 to 1000, got \"0\""},
        {{"--fps", "fast"}, "--fps: expected a number from 1 to 1000, got \"fast\""},
        {{"--fps", "0.99"}, "--fps: expected a number from 1 to 1000, got \"0.99\""},
        {{"--fps", "1e-8"}, "--fps: expected a number from 1 to 1000, got \"1e-8\""},
        {{"--fps", "1000.5"}, "--fps: expected a number from 1 to 1000, got \"1000.5\""},
        {{"--level", "13"}, "--level: expected a whole number from 1 to 12, got \"13\""},
        {{"--level", "0"}, "--level: expected a whole number from 1 to 12, got \"0\""},
        {{"--level", "3x"}, "--level: expected a whole number from 1 to 12, got \"3x\""},
        {{"--truck", "4"}, "--truck: expected a whole number from 0 to 3, got \"4\""},
        {{"--truck", "-1"}, "--truck: expected a whole number from 0 to 3, got \"-1\""},
        {{"--seconds", "-1"}, "--seconds: expected a number from 0 to 3600, got \"-1\""},
        {{"--seconds", "3600.5"}, "--seconds: expected a number from 0 to 3600, got \"3600.5\""},
        {{"--seconds", "1e308"}, "--seconds: expected a number from 0 to 3600, got \"1e308\""},
        {{"--scene", "3"}, "--scene: expected a whole number from 0 to 2, got \"3\""},
        {{"--seed", "-3"}, "--seed: expected a whole number of 0 or more, got \"-3\""},
        {{"--script", ""}, "--script: expected a file or -, got \"\""},
        {{"--window", "800"}, "--window: expected WIDTHxHEIGHT, each from 160 to 16384, got \"800\""},
        {{"--window", "800x0"}, "--window: expected WIDTHxHEIGHT, each from 160 to 16384, got \"800x0\""},
        {{"--window", "x600"}, "--window: expected WIDTHxHEIGHT, each from 160 to 16384, got \"x600\""},
        {{"--window", "99999x600"}, "--window: expected WIDTHxHEIGHT, each from 160 to 16384, got \"99999x600\""},
        {{"--frames", "-2"}, "--frames: expected a whole number from 0 to 1000000, got \"-2\""},
        {{"--frames", "1000001"}, "--frames: expected a whole number from 0 to 1000000, got \"1000001\""},
        {{"--frames", "2147483647"}, "--frames: expected a whole number from 0 to 1000000, got \"2147483647\""},
        {{"--screenshot", ""}, "--screenshot: expected a file, got \"\""},
        {{"--monkey", "0"}, "--monkey: expected a whole number from 1 to 100000, got \"0\""},
        {{"--monkey", "5", "--autoplay"}, "--monkey goes with neither --autoplay nor --script"},
        {{"--record", "r.rec", "--script", "s.txt"},
         "--record goes with --monkey, --autoplay or a plain run, not --script or --ads"},
        {{"--replay", "r.rec", "--seed", "3"},
         "--replay FILE plays the recording alone: its seed, scene, store and actions come from the file"},
        {{"--replay", ""}, "--replay: expected a file, got \"\""},
    };
    for (const BadCase& c : cases) {
        app::CommandLine line;
        // The whole message is compared, so changing a range or a wording in the parser means
        // changing its row here.
        EXPECT_EQ(line.parse(c.args).message(), c.message);
    }
}

TEST(StoreLocation, DataDirThenXdgDataHomeThenHome) {
    // An empty data_dir means the flag was not given; a null xdg or home means the variable is not
    // set.
    struct Case {
        std::optional<std::string> data_dir;
        const char* xdg;
        const char* home;
        const char* file;
    };
    // The first usable place wins. A relative --data-dir is kept as it is, but an empty or
    // relative XDG value is passed over and the path is built from home. Only --data-dir is used
    // without a convoy folder being added to it.
    const Case cases[] = {
        {"/d", "/x", "/h", "/d/prefs.json"},
        {"rel", nullptr, nullptr, "rel/prefs.json"},
        {std::nullopt, "/x", "/h", "/x/convoy/prefs.json"},
        {std::nullopt, "", "/h", "/h/.local/share/convoy/prefs.json"},
        {std::nullopt, "relative", "/h", "/h/.local/share/convoy/prefs.json"},
        {std::nullopt, nullptr, "/h", "/h/.local/share/convoy/prefs.json"},
    };
    for (const Case& c : cases) {
        std::filesystem::path file;
        ASSERT_TRUE(app::store_file(c.data_dir, c.xdg, c.home, file));
        EXPECT_EQ(file, c.file);
    }
    std::filesystem::path file;
    // With no place left to choose, the call returns an error that points to the flag that would
    // help.
    EXPECT_EQ(app::store_file(std::nullopt, nullptr, nullptr, file).message(),
              "no place for saved progress: HOME is not set (use --data-dir DIR)");
}

}  // namespace
}  // namespace convoy_test
