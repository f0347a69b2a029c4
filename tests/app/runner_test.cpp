// The scenario runner driven with scripts on a world set up as the game sets it up: every command,
// dotted paths, errors, taps a player could not make, scene switches, and timers and sequences
// observed on game time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/steering_wheel.h"
#include "runner_fixture.h"

namespace convoy_test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The numbers follow from the fixture's Countdown, which starts at 3. In 2.5 s its 1 s timer ticks
// twice, leaving 1, and AddBtn adds 5 to make 6. A click that lands prints nothing, so only the
// later value shows it worked, while the click on LockedBtn reports itself as ignored and the
// script goes on.
TEST_F(RunnerFixture, AScriptUsingEveryCommandPrintsWhatHappened) {
    const int code = run(R"(# a short level check
time
print Canvas/LevelCompletePanel Image
seconds 2.5                                # starts, then two ticks of the 1 s timer
print Timer Countdown remaining
print Timer Countdown display.text
click Canvas/GamePlayPanel/AddBtn
print Timer Countdown remaining
click Canvas/GamePlayPanel/LockedBtn
slide Canvas/GamePlayPanel/Volume 0.25
print Timer Countdown rate
call Timer Countdown flash
print Timer Countdown label
seconds 0.5
print Timer Countdown label
set Timer Countdown label "two words"
print Timer Countdown label
set Timer Countdown panel.active true
print Canvas/LevelCompletePanel
print Timer Countdown trucks.1.name
pref Cash int 250
pref Sound float 0.5
prefs
key Horn down
button Brake down
axis Steer -0.5
frames 1
print Timer Countdown horn
print Timer Countdown brake
print Timer Countdown steer
teleport Truck0 10 0 -4 90
print Truck0
scene 0
print Menu Countdown label
time
)");
    // The runner's own message is streamed into the failure, because a non-zero code alone would
    // not tell which script line stopped.
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(err.str(), "");
    // The last line adds up the whole run: 2.5 s is 150 frames at 60 per second, 0.5 s is 30, then
    // comes one explicit frame, and the scene switch takes 3 more. That makes 184 frames, and 184
    // / 60 = 3.06667 s. A print without a field lists the component's fields one per line, and
    // prefs writes its lines in the same form the pref command reads.
    EXPECT_EQ(out.str(), R"(time game=0 scale=1 frame=0
Canvas/LevelCompletePanel Image enabled = true
Canvas/LevelCompletePanel Image sprite = ""
Canvas/LevelCompletePanel Image color = (1, 1, 1, 1)
Canvas/LevelCompletePanel Image fillAmount = 0.25
Canvas/LevelCompletePanel Image fillMethod = Horizontal
Canvas/LevelCompletePanel Image raycastTarget = true
Canvas/LevelCompletePanel Image preserveAspect = false
Timer Countdown remaining = 1
Timer Countdown display.text = "1"
Timer Countdown remaining = 6
click: Canvas/GamePlayPanel/LockedBtn ignored
Timer Countdown rate = 0.25
Timer Countdown label = "flashing"
Timer Countdown label = "flashed"
Timer Countdown label = "two words"
Canvas/LevelCompletePanel active=1 position=(0, 0, 0) euler=(0, 0, 0)
Timer Countdown trucks.1.name = "Truck1"
pref Cash int 250
pref Sound float 0.5
Timer Countdown horn = true
Timer Countdown brake = true
Timer Countdown steer = -0.5
Truck0 active=1 position=(10, 0, -4) euler=(0, 90, 0)
Menu Countdown label = "menu"
time game=3.06667 scale=1 frame=184
)");
}

// A path is resolved segment by segment: a name picks a field or follows a reference, a number is
// a zero-based index into an array, and #2 after the type picks the second component of that type.
// Printing through a null reference gives null and the script continues, whereas writing through
// one is an error, as the error table below checks.
TEST_F(RunnerFixture, DottedPathsFollowRecordsArraysAndReferences) {
    // No command here runs a frame, so each changed value comes from the set or click before it
    // and not from a timer tick. Objects are given to a reference field by their scene path, and
    // an array is given as JSON text in quotes, so that its space does not split it into two
    // words.
    const int code = run(R"(print Timer Countdown display.text
print Timer Countdown gauge.fillAmount
print Timer Countdown panel.active
print Timer Countdown trucks
print Timer Countdown trucks.0.position
print Canvas/GamePlayPanel/AddBtn Button onClick.0.method
print Canvas/GamePlayPanel/AddBtn Button onClick.0.target.name
print Canvas/GamePlayPanel/AddBtn Button onClick.0.objectArgument.active
print Timer Countdown#2 label
print Timer Countdown#2 display.text
set Timer Countdown display.text "go on"
print Canvas/GamePlayPanel/TimeText Text text
set Timer Countdown gauge.fillAmount 2
print Timer Countdown gauge.fillAmount
set Timer Countdown trucks.1.position "0 1 0"
print Truck1
set Timer Countdown trucks.0 Canvas/GamePlayPanel
print Timer Countdown trucks.0.name
set Timer Countdown laps "[4, 5]"
print Timer Countdown laps.1
set Canvas/GamePlayPanel/AddBtn Button onClick.0.intArgument 8
click Canvas/GamePlayPanel/AddBtn
print Timer Countdown remaining
)");
    EXPECT_EQ(code, 0) << err.str();
    // Writes made through a reference land on the object itself: display.text shows up on the
    // TimeText object, and trucks.1.position moves Truck1. The gauge set to 2 reads back as 1, so
    // the set goes through the field's clamping. The button's argument changed to 8 takes
    // remaining from 3 to 3 + 8 = 11.
    EXPECT_EQ(out.str(), R"(Timer Countdown display.text = "3"
Timer Countdown gauge.fillAmount = 0.25
Timer Countdown panel.active = false
Timer Countdown trucks = [Truck0, Truck1]
Timer Countdown trucks.0.position = (1, 0, 2)
Canvas/GamePlayPanel/AddBtn Button onClick.0.method = "add"
Canvas/GamePlayPanel/AddBtn Button onClick.0.target.name = "Timer"
Canvas/GamePlayPanel/AddBtn Button onClick.0.objectArgument.active = null
Timer Countdown#2 label = "second"
Timer Countdown#2 display.text = null
Canvas/GamePlayPanel/TimeText Text text = "go on"
Timer Countdown gauge.fillAmount = 1
Truck1 active=1 position=(0, 1, 0) euler=(0, 0, 0)
Timer Countdown trucks.0.name = "GamePlayPanel"
Timer Countdown laps.1 = 5
Timer Countdown remaining = 11
)");
}

// The single frame comes before the writes, so nothing but the writes themselves can cause the
// effects checked here. Each one shows up somewhere other than the field that was set: a count of
// disables, the text of the display, and a stored preference.
TEST_F(RunnerFixture, SetRunsTheFieldsChangeHooks) {
    const int code = run(R"(frames 1
set Timer Countdown enabled false
print Timer Countdown disables
set Timer Countdown remaining -5
print Timer Countdown display.text
set Timer Countdown best 12
prefs
)");
    EXPECT_EQ(code, 0) << err.str();
    // Setting remaining to -5 displays 0, even though the component has already been disabled by
    // the line before.
    EXPECT_EQ(out.str(), "Timer Countdown disables = 1\nTimer Countdown display.text = \"0\"\npref Best int 12\n");
    // Asks the component directly, since the disables count would also be 1 if it had been
    // disabled and enabled again.
    EXPECT_FALSE(timer().is_active_and_enabled());
}

// One faulty script line and the exact text expected after the "error: test.convoy:2: " prefix,
// without the closing newline.
struct ErrorCase {
    const char* line;
    const char* message;
};

TEST_F(RunnerFixture, EachErrorStopsTheScriptAtItsLineBeforeItChangesAnything) {
    // Flattened to nothing along X: no finite position inside it but its own.
    engine::GameObject& flat = world.create_object("Flat");
    // Held as a double, 1e-310 is above zero, yet dividing 1 by it gives 1e310, past the largest
    // double of about 1.8e308. Converting a world X of 1 into this parent's space therefore
    // overflows, which is what the Flat/Speck case below relies on.
    flat.transform().set_local_scale({1e-310, 1, 1});
    world.create_object("Speck", &flat);
    // Limits are tried just past their edge, such as 1000001 frames or 3601 seconds, and also with
    // values that parse well but are far too large, such as 1e5 seconds or a coordinate of 1e308.
    // 2147483647 still fits a 32-bit int, so it has to be refused by the range check and not by
    // the parsing. In the laps case the script's own escapes leave [1, 2, "x"], whose fault is
    // reported at the zero-based index [2].
    const ErrorCase cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"frames", "expected \"frames N\", got 0 arguments"},
        {"print Timer Countdown remaining now", "expected \"print OBJECT [COMPONENT [FIELD]]\", got 4 arguments"},
        {"frames ten", "expected \"frames N\" with N a whole number from 0 to 1000000, got \"ten\""},
        {"frames 1000001", "expected \"frames N\" with N a whole number from 0 to 1000000, got \"1000001\""},
        {"frames 2147483647", "expected \"frames N\" with N a whole number from 0 to 1000000, got \"2147483647\""},
        {"seconds -1", "expected \"seconds S\" with S from 0 to 3600, got \"-1\""},
        {"seconds 1e5", "expected \"seconds S\" with S from 0 to 3600, got \"1e5\""},
        {"autoplay 0", "expected \"autoplay [SECONDS]\" with SECONDS above 0 and up to 3600, got \"0\""},
        {"autoplay 3601", "expected \"autoplay [SECONDS]\" with SECONDS above 0 and up to 3600, got \"3601\""},
        {"print \"Timer", "a quote is not closed"},
        {"print Nobody", "no active object \"Nobody\" (a path from its root finds inactive ones)"},
        {"print LevelCompletePanel", "no active object \"LevelCompletePanel\" (a path from its root finds inactive ones)"},
        {"print Canvas/Nobody", "no object at \"Canvas/Nobody\""},
        {"print Timer Engine", "unknown component type \"Engine\""},
        {"print Timer Text", "\"Timer\" has no Text"},
        {"print Timer Countdown#3", "\"Timer\" has no Countdown #3 (it has 2)"},
        {"print Timer Countdown speed", "Countdown has no field \"speed\""},
        {"print Timer Countdown display.colour", "\"display\" is a Text, which has no field \"colour\""},
        {"print Timer Countdown remaining.x", "\"remaining\" is an int, which has no field \"x\""},
        {"print Timer Countdown trucks.5", "\"trucks\" has 2 elements, no index 5"},
        {"print Timer Countdown panel.size", "\"panel\" is an object, which offers name, active and position, not \"size\""},
        {"print Timer Countdown display.", "bad field path \"display.\""},
        {"call Timer Countdown explode", "Countdown has no operation \"explode\""},
        {"call Timer Countdown add", "Countdown.add takes an int argument"},
        {"call Timer Countdown tick 3", "Countdown.tick takes no argument"},
        {"call Timer Countdown add five", "Countdown.add takes an int argument, got \"five\""},
        {"call Timer Countdown show Nobody", "no active object \"Nobody\" (a path from its root finds inactive ones)"},
        {"set Timer Countdown ticks 9", "Countdown.ticks is read-only"},
        {"set Timer Countdown best many", "cannot set Countdown.best: expected an integer, got \"many\""},
        {"set Timer Countdown laps \"[1, 2, \\\"x\\\"]\"", "cannot set Countdown.laps: [2]: expected an integer, got \"x\""},
        {"set Timer Countdown panel Nowhere/Else", "cannot set Countdown.panel: no object at \"Nowhere/Else\""},
        {"set Timer Countdown#2 display.text hi", "cannot set it: \"display\" is null"},
        {"click Timer", "\"Timer\" has no Button"},
        {"slide Canvas/GamePlayPanel/Volume loud", "expected a slider value, got \"loud\""},
        {"pref Cash int lots", "expected a 32-bit whole number, got \"lots\""},
        {"pref Cash double 1", "expected int, float or string, got \"double\""},
        {"key Horn pressed", "expected down or up, got \"pressed\""},
        {"axis Steer left", "expected an axis value, got \"left\""},
        {"teleport Truck0 1 two 3", "expected a number for Y, got \"two\""},
        {"teleport Truck0 1e308 0 0", "expected a number for X from -1000000 to 1000000, got \"1e308\""},
        {"teleport Truck0 0 0 -1000001", "expected a number for Z from -1000000 to 1000000, got \"-1000001\""},
        {"set Timer Countdown trucks.0.position \"0 2e6 0\"",
         "expected a position with X, Y and Z from -1000000 to 1000000, got \"0 2e6 0\""},
        {"teleport Flat/Speck 1 0 0", "\"Flat/Speck\" cannot be put at (1, 0, 0): its parents leave it no finite position"},
        {"scene 9", "no scene with build index 9"},
        {"screenshot shot.png", "screenshot needs a window"},
    };
    // The cases share one world, so a change that slipped through in one of them would also fail
    // the checks of those after it.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Both streams collect text across runs and must be emptied, or the exact comparisons
        // below would see the previous case's message.
        out.str("");
        err.str("");
        // The faulty line is placed second, between two valid ones. Cash being 5 afterwards shows
        // that the first line took effect and that the third, which would make it 9, was never
        // reached.
        const int code = run(std::string("pref Cash int 5\n") + c.line + "\npref Cash int 9\n");
        EXPECT_EQ(code, 2);
        EXPECT_EQ(err.str(), std::string("error: test.convoy:2: ") + c.message + "\n");
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(world.store().get_int("Cash"), 5);
        // From here on the checks cover the targets of the failing writes: best would have stored
        // a preference, laps could have kept its valid first elements 1 and 2, and panel could
        // have been cleared by the unknown path.
        EXPECT_FALSE(world.store().has_key("Best"));
        EXPECT_TRUE(timer().laps.empty());
        EXPECT_EQ(timer().panel.get(), world.scene().find_path("Canvas/LevelCompletePanel"));
        // Truck0 is the target of several teleports and of a position write with one bad
        // coordinate, so it must still stand at its starting point with no coordinate applied on
        // its own.
        EXPECT_EQ(world.find("Truck0")->transform().position(), (engine::Vec3{1, 0, 2}));
        EXPECT_EQ(world.find("Flat/Speck")->transform().local_position(), engine::Vec3{});
    }
}

// A folder opens as a stream does and fails at its first read, which must not pass for the end.
TEST_F(RunnerFixture, AScriptThatCannotBeReadIsAnErrorNotAnEmptyScript) {
    std::ifstream folder(std::filesystem::temp_directory_path());
    // The fixture's run takes the script as text, so a runner is built here by hand to be given a
    // stream. The name passed to run is what the error message starts with.
    app::ScenarioRunner runner(world, 1.0 / 60, out, err);
    EXPECT_EQ(runner.run(folder, "folder"), 2);
    EXPECT_EQ(err.str(), "error: folder:1: cannot read the script\n");
}

// The scene's start picks the level, so the first frame runs before the line can tell.
TEST_F(RunnerFixture, AutoplayNamesWhyThereIsNoLevelToPlay) {
    EXPECT_EQ(run("autoplay\n"), 2);
    EXPECT_EQ(err.str(), "error: test.convoy:1: autoplay plays a level: the gameplay scene shows none "
                         "(no active object is tagged levelObj)\n");
    // The countdown has started although the script failed on its first line, which shows that
    // autoplay ran a frame before it gave up.
    EXPECT_TRUE(timer().started());
    err.str("");
    EXPECT_EQ(run("scene 0\nautoplay\n"), 2);
    EXPECT_EQ(err.str(), "error: test.convoy:2: autoplay plays a level: load the gameplay scene first (scene 1)\n");
}

// Each segment is walked once: a path of 50,000 references round one countdown reads its label.
TEST_F(RunnerFixture, AVeryLongPathIsFollowedToItsEnd) {
    std::string path;
    // With the label at the end, 49,999 references make a path of 50,000 segments. The countdown's
    // partner is set to its own object, so each hop comes back to the same component and no long
    // chain of objects is needed.
    for (int i = 0; i < 49999; ++i) path += "partner.";
    // The second line succeeds and the third fails on its last segment, hence the code 2. One run
    // thus covers both a full walk to a value and a full walk to an error.
    ASSERT_EQ(run("set Timer Countdown partner Timer\nprint Timer Countdown " + path + "label\nprint Timer Countdown " +
                  path + "size\n"),
              2);
    EXPECT_EQ(out.str(), "Timer Countdown " + path + "label = \"ready\"\n");
    // The message quotes the path up to the reference that lacks the field, without the dot that
    // joined it to "size".
    path.pop_back();
    EXPECT_EQ(err.str(), "error: test.convoy:3: \"" + path + "\" is a Countdown, which has no field \"size\"\n");
}

// NextBtn is refused while its panel is inactive and accepted once the panel is shown, when it
// takes remaining from 3 to 10. AddBtn is refused after its Button component is disabled. An
// ignored click is reported on the output and is not an error, so the script runs to its end with
// code 0.
TEST_F(RunnerFixture, ClickIsIgnoredWhereAPlayerCouldNotTap) {
    const int code = run(R"(click Canvas/GamePlayPanel/LockedBtn
click Canvas/LevelCompletePanel/NextBtn
set Canvas/GamePlayPanel/AddBtn Button enabled false
click Canvas/GamePlayPanel/AddBtn
print Timer Countdown remaining
set Timer Countdown panel.active true
click Canvas/LevelCompletePanel/NextBtn
print Timer Countdown remaining
)");
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(out.str(), R"(click: Canvas/GamePlayPanel/LockedBtn ignored
click: Canvas/LevelCompletePanel/NextBtn ignored
click: Canvas/GamePlayPanel/AddBtn ignored
Timer Countdown remaining = 3
Timer Countdown remaining = 10
)");
}

// The switch uses 3 frames, which at 60 per second is the 0.05 s printed. That is enough for the
// menu's countdown to have started and too little for a tick of its timer.
TEST_F(RunnerFixture, SceneReturnsOnceTheNewScenesStartsHaveRun) {
    EXPECT_EQ(run("scene 0\nprint Menu Countdown started\nprint Menu Countdown ticks\ntime\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "Menu Countdown started = true\nMenu Countdown ticks = 0\ntime game=0.05 scale=1 frame=3\n");
    // The old scene's objects are gone by the time the command returns.
    EXPECT_EQ(world.find("Timer"), nullptr);
}

// The frame count stays at the 2 frames of the first line, so neither the failed load nor the line
// after it ran any. Timer can still be found, which shows that the current scene is kept when its
// replacement does not load.
TEST_F(RunnerFixture, ASceneThatCannotLoadStopsTheScriptBeforeAnyFrame) {
    EXPECT_EQ(run("frames 2\nscene 2\nframes 5\n"), 2);
    // Only the start of the message and the loader's reason are fixed here. What stands between
    // them is left to the loader.
    EXPECT_THAT(err.str(), StartsWith("error: test.convoy:2: cannot load scene 2: "));
    EXPECT_THAT(err.str(), HasSubstr("unknown component \"Nonesuch\""));
    EXPECT_EQ(world.frame_count(), 2u);
    EXPECT_NE(world.find("Timer"), nullptr);
}

TEST_F(RunnerFixture, ObjectsAreFoundByPathInactiveOnesTooOrByActiveName) {
    // Truck1 has to outlive the scene change so that the script can look for the same inactive
    // object before and after it.
    world.keep_across_scenes(*world.scene().find_path("Truck1"));
    const int code = run(R"(set Timer Countdown trucks.1.active false
print /Truck1
print Canvas/LevelCompletePanel/NextBtn
scene 0
print /Truck1
print Truck1
)");
    // The script ends in an error on purpose: its last line asks for the bare name Truck1, which
    // matches active objects only, while /Truck1 on the line before still finds the inactive one
    // by its path.
    EXPECT_EQ(code, 2);
    EXPECT_EQ(out.str(), R"(/Truck1 active=0 position=(5, 0, 0) euler=(0, 0, 0)
Canvas/LevelCompletePanel/NextBtn active=0 position=(0, 0, 0) euler=(0, 0, 0)
/Truck1 active=0 position=(5, 0, 0) euler=(0, 0, 0)
)");
    EXPECT_EQ(err.str(), "error: test.convoy:6: no active object \"Truck1\" (a path from its root finds inactive ones)\n");
}

// The same checkpoints at several frame rates: timers and sequences run on game time.
class RunnerAtFrameRate : public RunnerFixture, public ::testing::WithParamInterface<double> {};

// The checkpoints fall at 0.4, 0.6, 1.1 and 3.6 s, each clear of the 1 s ticks. By 1.1 s there has
// been one tick and by 3.6 s three, which bring the countdown from 3 to 0 and open the panel.
TEST_P(RunnerAtFrameRate, TimersAndSequencesKeepGameTime) {
    const int code = run(R"(call Timer Countdown flash
seconds 0.4
print Timer Countdown label
seconds 0.2
print Timer Countdown label
seconds 0.5
print Timer Countdown label
print Timer Countdown ticks
seconds 2.5
print Timer Countdown ticks
print Timer Countdown display.text
print Timer Countdown panel.active
)",
                         GetParam());
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(out.str(), R"(Timer Countdown label = "flashing"
Timer Countdown label = "flashed"
Timer Countdown label = "done"
Timer Countdown ticks = 1
Timer Countdown ticks = 3
Timer Countdown display.text = "0"
Timer Countdown panel.active = true
)");
}

// At 7 frames per second a frame lasts about 0.143 s and 0.4 s is 2.8 frames, so the checkpoints
// do not fall on frame boundaries. Code that counted frames instead of time would give different
// labels here.
INSTANTIATE_TEST_SUITE_P(Rates, RunnerAtFrameRate, ::testing::Values(60.0, 30.0, 7.0));

// The second line would print if it were reached, so the empty output shows that quitting ends the
// script at once, and the code 0 that this counts as success.
TEST_F(RunnerFixture, QuittingEndsTheScriptWithoutError) {
    EXPECT_EQ(run("call Timer Countdown quit\nprint Timer\n"), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

// A position written with set takes the same route as the teleport command, so whoever replaces
// the move sees both.
TEST_F(RunnerFixture, TeleportsAndPositionWritesGoThroughTheReplaceableMove) {
    std::istringstream script("teleport Truck0 1 2 3\nteleport Truck1 4 5 6 -90\nset Timer Countdown trucks.0.position \"7 8 9\"\n");
    app::ScenarioRunner runner(world, 1.0 / 60, out, err);
    std::vector<std::string> moves;
    // The replacement only records its calls. Each position is written as the sum of its
    // coordinates, so 1 2 3 becomes 6, 4 5 6 becomes 15 and 7 8 9 becomes 24. The yaw is empty
    // unless the command gave one, which keeps "no turn asked for" apart from a turn to 0.
    runner.set_teleport([&](engine::GameObject& o, const engine::Vec3& p, std::optional<double> yaw) {
        moves.push_back(o.name() + " " + std::to_string(static_cast<int>(p.x + p.y + p.z)) +
                        (yaw ? " yaw " + std::to_string(static_cast<int>(*yaw)) : ""));
    });
    EXPECT_EQ(runner.run(script, "-"), 0) << err.str();
    EXPECT_EQ(moves, (std::vector<std::string>{"Truck0 6", "Truck1 15 yaw -90", "Truck0 24"}));
}

}  // namespace
TEST_F(RunnerFixture, DriveHoldsThePlayersControlsAndADisabledPedalStaysDead) {
    engine::GameObject& panel = world.create_object("Pedals");
    // Each pedal gets an object of its own under the panel. They all share the name P, so the test
    // reaches them through the returned pointers and not by name.
    auto pedal = [&](engine::PedalKind kind) {
        auto* p = world.create_object("P", &panel).add_component<engine::PedalInput>();
        p->pedal = kind;
        p->sensitivity = 1000;  // instant
        return p;
    };
    auto* gas = pedal(engine::PedalKind::Throttle);
    auto* brake = pedal(engine::PedalKind::Brake);
    auto* left = pedal(engine::PedalKind::SteerLeft);
    auto* right = pedal(engine::PedalKind::SteerRight);
    auto* wheel = world.create_object("Wheel", &panel).add_component<engine::SteeringWheel>();
    // The arguments are throttle, brake and steer. Steer is signed with left negative, so -1 must
    // arrive as a full press of the left pedal, nothing on the right one, and -1 on both the wheel
    // and the Tilt axis.
    ASSERT_EQ(run("drive 0.5 0 -1\nframes 2\n"), 0) << err.str();
    EXPECT_DOUBLE_EQ(gas->input(), 0.5);
    EXPECT_DOUBLE_EQ(brake->input(), 0);
    EXPECT_DOUBLE_EQ(left->input(), 1);
    EXPECT_DOUBLE_EQ(right->input(), 0);
    EXPECT_DOUBLE_EQ(wheel->steer(), -1);
    EXPECT_DOUBLE_EQ(world.input().axis("Tilt"), -1);
    // A disabled pedal must read 0 even though the next script asks for full throttle.
    gas->set_enabled(false);
    ASSERT_EQ(run("drive 1 0 0\nframes 2\n"), 0) << err.str();
    EXPECT_DOUBLE_EQ(gas->input(), 0);
    EXPECT_EQ(run("drive 1.5 0 0\n"), 2);
    // The message names the argument, its range and the value given, so a driver script can be
    // corrected from it alone.
    EXPECT_NE(err.str().find("test.convoy:1: a throttle from 0 to 1, not 1.5"), std::string::npos) << err.str();
}

}  // namespace convoy_test
