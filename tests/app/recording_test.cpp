// Record and replay through the launcher, as a player runs them: a run kept with --record plays
// again with --replay to the same last state, and a file from another version, edited or cut short
// is refused with a message naming it. Also the screen actions' text, which a recording keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "app/recording.h"
#include "app/screen_action.h"
#include "engine/core/store.h"

namespace convoy_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// What one launch leaves behind: its exit code and the whole text of both output streams.
struct Launch {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs a new Launcher inside the test process on string streams. The input is empty, so a read
// from it meets the end at once, and no output carries over between launches.
Launch launch(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    Launch r;
    r.code = app::Launcher(in, out, err).run(args);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The run's last "state: frame=F hash=H" line.
std::string last_state(const std::string& out) {
    const std::size_t at = out.rfind("state: ");
    // Gives an empty string when there is no state line. If the line lacks a newline, find()
    // returns npos and the huge length makes substr() run to the end of the text.
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

std::string read_file(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run side by side out of each
        // other's folders.
        m_dir = fs::temp_directory_path() / ("convoy_recording_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    fs::path file(const std::string& name) const { return m_dir / name; }

    // Records args into FILE and replays it; both must end on the same state line.
    void expect_replays(std::vector<std::string> args) {
        const std::string f = file("run.rec").string();
        // The arguments are taken by value, so the record option can be added without touching the
        // caller's list.
        args.insert(args.end(), {"--record", f});
        const Launch recorded = launch(args);
        ASSERT_EQ(recorded.code, 0) << recorded.err;
        const std::string state = last_state(recorded.out);
        // Checked before the comparison below, because two launches that print no state line would
        // both give an empty string and count as equal.
        ASSERT_THAT(state, ::testing::MatchesRegex("state: frame=[0-9]+ hash=[0-9a-f]{16}"));
        // The replay is given the file and nothing else, so the seed, level and other options of
        // the first launch must not be needed again.
        const Launch replayed = launch({"--replay", f});
        EXPECT_EQ(replayed.code, 0) << replayed.err;
        EXPECT_EQ(last_state(replayed.out), state);
    }

    fs::path m_dir;
};

TEST_F(RecordingTest, AMonkeyRunReplaysToTheSameState) {
    expect_replays({"--monkey", "4", "--seed", "3"});
}

TEST_F(RecordingTest, APlainLevelRunReplaysWithItsStore) {
    // The data folder is named for the recorded run only; the replay is not told of it and must
    // still reach the same state.
    expect_replays({"--data-dir", file("data").string(), "--level", "3", "--truck", "1", "--seconds", "2"});
}

TEST_F(RecordingTest, BrokenRecordingsAreRefusedWithTheirFault) {
    const std::string f = file("run.rec").string();
    ASSERT_EQ(launch({"--monkey", "2", "--seed", "5", "--record", f}).code, 0);
    const std::string good = read_file(f);
    ASSERT_THAT(good, HasSubstr("\nat "));
    // The 4 skips the newline and "at ", leaving the position of the first character after them.
    // Inserting "1" there turns a leading 12 into 112.
    const std::size_t first_event = good.find("\nat ") + 4;
    struct Case {
        std::string name;
        std::string text;
        std::string message;
    };
    std::string other_version = good;
    // Replaces the first line up to its newline and leaves the rest, checksum line included, so
    // the version must be what gets reported.
    other_version.replace(0, good.find('\n'), "convoy-recording 1");
    std::string edited = good;
    edited.insert(first_event, "1");  // the first action a frame later, the checksum left as it was
    // Files whose checksum holds but whose figures cannot be played.
    app::Recording no_rate;
    no_rate.fps = 0;
    app::Recording short_frames;
    // Two lengths against an end at frame 3 give the count error. The copy below adds a third, so
    // its count fits and the negative length is the fault left to find.
    short_frames.frames = {0.02, 0.03};
    short_frames.end_frame = 3;
    app::Recording long_frame = short_frames;
    long_frame.frames.push_back(-0.01);
    app::Recording odd_store;
    odd_store.store.push_back({"bool", "Music", "true"});
    const std::vector<Case> cases = {
        {"another version", other_version, "a recording of version 1; this game plays version 2 only"},
        {"no frame rate", no_rate.text(), ":3: frames per second out of range: 0"},
        {"too few frame lengths", short_frames.text(), "the frame lengths cover 2 frames, but the run ended at frame 3"},
        {"a frame back in time", long_frame.text(), "a frame length out of range: -0.01"},
        {"a store value of no type", odd_store.text(), ":5: unknown store type \"bool\""},
        {"edited", edited, "the checksum does not match"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"no last newline", good.substr(0, good.rfind("checksum")), "cut short"},
        {"empty", "", "empty, not a convoy recording"},
        {"another file", "{\"Cash\": 5}\n", "not a convoy recording"},
    };
    for (const Case& c : cases) {
        const fs::path bad = file("bad.rec");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the launch reads it. Truncating clears the previous case's text.
        std::ofstream(bad, std::ios::trunc) << c.text;
        const Launch r = launch({"--replay", bad.string()});
        // A refusal must give exit code 2, name the file and state the fault; the case name in
        // each message tells which row failed.
        EXPECT_EQ(r.code, 2) << c.name;
        EXPECT_THAT(r.err, HasSubstr(bad.string())) << c.name;
        EXPECT_THAT(r.err, HasSubstr(c.message)) << c.name << ": " << r.err;
    }
    EXPECT_THAT(launch({"--replay", file("missing.rec").string()}).err, HasSubstr("cannot read the recording"));
}

// A rich player's store: the monkey's garage taps buy trucks, so the cash check meets purchases.
TEST_F(RecordingTest, AMonkeyWithCashBuysTrucksWithinTheChecks) {
    const fs::path data = file("data");
    {
        fs::create_directories(data);
        // The inner scope ends this store before the launcher opens the same file, and flush() is
        // asserted so the run cannot start without the cash.
        engine::Store store(data / "prefs.json");
        store.set_int("Cash", 1'000'000);
        store.set_int("level1", 1);
        ASSERT_TRUE(store.flush());
    }
    // Whether a truck is bought depends on the taps these 30 visits make, so a change to the
    // monkey's choices can fail the cash check below.
    const Launch r = launch({"--data-dir", data.string(), "--monkey", "30", "--seed", "11"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("monkey: 30 visits, no breach"));
    // Opened afresh from disk, so it shows what the launch saved rather than values held in
    // memory.
    const engine::Store after(data / "prefs.json");
    EXPECT_LT(after.get_int("Cash"), 1'000'000) << "no truck was bought: the purchase path went unchecked";
    EXPECT_EQ(after.get_int("level1"), 1);
}

TEST(ScreenActionText, EveryActionReadsBackAsWritten) {
    using Kind = app::ScreenAction::Kind;
    using Phase = engine::PointerInput::Phase;
    // The values are hard to keep in text: a path with spaces, NaN, an empty path, a negative
    // pointer number. Six decimals would lose digits of -123.456789012345 and turn 1e-7 into 0.
    const std::vector<app::ScreenAction> actions = {
        {Kind::Tap, "mainMenuPanel/GarageBtn", 0},       {Kind::Tap, "Level Page/Level 1 Btn", 0},
        {Kind::Pedal, "GamePlayPanel/Gas", 1},           {Kind::Steer, "GamePlayPanel/Wheel", -123.456789012345},
        {Kind::Steer, "GamePlayPanel/Wheel", std::nan("")}, {Kind::Slide, "settingsPanel/Sound", 0.1},
        {Kind::FocusLost, "", 0},                        {Kind::Scene, "", 2},
        {Kind::Key, "Return", 1},                        {Kind::Button, "Pad A", 0},
        {Kind::Axis, "Mouse X", -0.123456789},
        app::ScreenAction(engine::PointerInput{Phase::Down, -1, {1280, 720}, {640.5, 359.123456789}}),
        app::ScreenAction(engine::PointerInput{Phase::Move, 3, {1920, 1080}, {-2, 1e-7}}),
        app::ScreenAction(engine::PointerInput{Phase::ReleaseAll, 0, {}, {}}),
    };
    for (const app::ScreenAction& a : actions) {
        const std::string text = app::action_text(a);
        // A new object each round, so a field the parser fails to set cannot pass on the value
        // left by the action before.
        app::ScreenAction back;
        ASSERT_TRUE(app::parse_action(text, back)) << text;
        EXPECT_EQ(back.kind, a.kind) << text;
        EXPECT_EQ(back.path, a.path) << text;
        EXPECT_TRUE(back.pointer == a.pointer) << text;
        // NaN never equals itself, so the plain comparison would fail even after a correct round
        // trip.
        if (std::isnan(a.value)) {
            EXPECT_TRUE(std::isnan(back.value)) << text;
        } else {
            EXPECT_EQ(back.value, a.value) << text;
        }
    }
    app::ScreenAction ignored;
    EXPECT_THAT(app::parse_action("jump Canvas/X", ignored).message(), HasSubstr("unknown action \"jump\""));
    EXPECT_THAT(app::parse_action("pedal Gas", ignored).message(), HasSubstr("takes 2 words"));
    EXPECT_THAT(app::parse_action("slide S loud", ignored).message(), HasSubstr("expected a number"));
    // Five words follow "hover", the count a pointer action takes: a pointer number and two pairs.
    // The phase is thus the only fault here, as the "x" is in the last check.
    EXPECT_THAT(app::parse_action("pointer hover 1 2 3 4 5", ignored).message(), HasSubstr("takes down, move, up or release"));
    EXPECT_THAT(app::parse_action("pointer up -1 2 3", ignored).message(), HasSubstr("\"pointer up\" takes 5 words"));
    EXPECT_THAT(app::parse_action("pointer up x 1 2 3 4", ignored).message(), HasSubstr("expected a pointer number"));
}

}  // namespace
}  // namespace convoy_test
