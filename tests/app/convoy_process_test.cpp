// The built convoy program run as a player or a test script would run it: exit codes, the usage
// message, flags that write the store, and a damaged store file moved aside.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/store.h"

namespace convoy_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

// Starts the real program through the shell and judges it from outside, by its exit code, its two
// output streams and the files it leaves behind. Each test works in its own temporary folder,
// where run() puts the input, output and error files next to the data folder that most tests hand
// to the program. Several tests also open the store file in this process, to prepare it, to read
// what was saved or to hold it while the program starts.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a caller that needs to know whether it
// exists has to check that itself.
std::string read_file(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ConvoyProcess : public ::testing::Test {
protected:
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');  // parameterised names hold a slash
        // The process id and the test's name together keep runs that happen side by side out of
        // each other's folders.
        m_dir = fs::temp_directory_path() / ("convoy_process_" + std::to_string(::getpid()) + "_" + test);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override {
        // With an error code passed in, a failed removal does not throw and cannot turn a finished
        // test into a failure.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    fs::path data() const { return m_dir / "data"; }

    // Files put here stay out of the data folder, whose entries some tests count.
    fs::path dir() const { return m_dir; }

    // Runs the program through the shell, stdin from a file holding input, env (a prefix such as
    // "env HOME=...") before it.
    Outcome run(const std::string& args, const std::string& input = "", const std::string& env = "") {
        // The stream is a temporary that closes at the end of this statement, so the input is on
        // disk before the shell opens it.
        std::ofstream(m_dir / "in") << input;
        // Only the paths added here are quoted; args and env go to the shell as they are, so
        // callers put quotes around their own paths.
        const std::string command = env + " '" + CONVOY_BINARY + "' " + args + " <'" + (m_dir / "in").string() +
                                    "' >'" + (m_dir / "out").string() + "' 2>'" + (m_dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        Outcome o;
        // The result of system() is a wait status and not the exit code itself. Code 2, for
        // example, has to be unpacked with WEXITSTATUS; -1 stands for a shell that did not exit
        // normally.
        o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        o.out = read_file(m_dir / "out");
        o.err = read_file(m_dir / "err");
        return o;
    }

private:
    fs::path m_dir;
};

TEST_F(ConvoyProcess, ABadFlagExitsWith2AndTheUsageOnStderr) {
    const Outcome bad = run("--headless --level 13");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_THAT(bad.err, StartsWith("convoy: --level: expected a whole number from 1 to 12, got \"13\"\nusage: convoy "));

    const Outcome help = run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_THAT(help.out, StartsWith("usage: convoy "));
    EXPECT_EQ(help.err, "");
}

TEST_F(ConvoyProcess, LevelAndTruckAreStoredAsTheMenuWouldAndKeptAfterExit) {
    const std::string dir = "--data-dir '" + data().string() + "' ";
    // The script only prints the stored values, so both lines of output must come from the flags,
    // stored before the script began.
    const Outcome first = run("--headless " + dir + "--level 3 --truck 2 --script -", "prefs\n");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, "pref Level int 3\npref currentSelectedCar int 2\n");
    // Reading the file from this process shows that the value reached the disk and not just the
    // program's memory.
    EXPECT_EQ(engine::Store(data() / "prefs.json").get_int("Level"), 3);

    // The key left out keeps its stored value.
    const Outcome second = run("--headless " + dir + "--truck 1 --script -", "prefs\nframes x\n");
    EXPECT_EQ(second.code, 2);
    EXPECT_EQ(second.out, "pref Level int 3\npref currentSelectedCar int 1\n");
    EXPECT_EQ(second.err, "error: -:2: expected \"frames N\" with N a whole number from 0 to 1000000, got \"x\"\n");
}

TEST_F(ConvoyProcess, WithoutAScriptItPlaysTheSecondsAndSaysWhatRan) {
    // One second at 10 frames a second gives the 10 frames expected below; the number of objects
    // is left open, as it depends on the scene.
    const Outcome o = run("--headless --data-dir '" + data().string() + "' --scene 1 --seconds 1 --fps 10");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_THAT(o.out, MatchesRegex("convoy: scene 1 \\(gameplay\\) ran 10 frames, 1 s of game time, [0-9]+ objects; "
                                    "progress kept in " + (data() / "prefs.json").string() + "\n"));
}

TEST_F(ConvoyProcess, AStoreThatCannotBeSavedTurnsSuccessIntoExitCode1) {
    // A plain file stands where the store's path needs a folder, so the folder below it cannot be
    // created and saving has to fail.
    std::ofstream(data() / "file") << "not a folder";
    // No frame is run, yet --level 2 has changed the store, so there is something to save.
    const Outcome o = run("--headless --data-dir '" + (data() / "file" / "sub").string() + "' --level 2 --seconds 0");
    EXPECT_EQ(o.code, 1);
    EXPECT_THAT(o.out, StartsWith("convoy: scene 1 (gameplay) ran 0 frames"));
    EXPECT_THAT(o.err, StartsWith("convoy: could not save progress: cannot save "));
}

// A demonstration pays its cash into a store of its own, which it names, and never into the
// player's: HOME points at a folder whose progress must stay untouched.
TEST_F(ConvoyProcess, AutoplayWithoutADataDirPlaysOnATemporaryStore) {
    const fs::path home = dir() / "home";
    fs::create_directories(home);
    // XDG_DATA_HOME is removed because it would be preferred to HOME, and the check on the home
    // folder at the end would then prove nothing.
    const Outcome o = run("--headless --autoplay --level 1 --truck 0", "", "env -u XDG_DATA_HOME HOME='" + home.string() + "'");
    ASSERT_EQ(o.code, 0) << o.out << o.err;
    EXPECT_THAT(o.out, HasSubstr("autoplay: 0.00 engine started\n"));
    // MatchesRegex has to match the whole text, so the leading group takes in all earlier lines,
    // line breaks included.
    EXPECT_THAT(o.out, MatchesRegex("(.|\n)*autoplay: [0-9]+\\.[0-9][0-9] completed score=300 bonus=[0-9]+ total=[0-9]+\n$"));
    const std::string named = "playing on a temporary store in ";
    const auto at = o.out.find(named);
    ASSERT_NE(at, std::string::npos) << o.out;
    // The folder's name is the text between the phrase and the next semicolon.
    const fs::path temp = o.out.substr(at + named.size(), o.out.find(';', at) - at - named.size());
    engine::Store demo(temp / "prefs.json");
    // The score alone is 300, so a larger sum shows that the time bonus was paid too.
    EXPECT_GT(demo.get_int("Cash"), 300);
    // These keys count from 0, so level0 belongs to level 1.
    EXPECT_EQ(demo.get_int("level0"), 1);
    EXPECT_FALSE(fs::exists(home / ".local" / "share" / "convoy" / "prefs.json"));
    std::error_code ignored;
    // TearDown removes only the test's own folder, so the program's temporary store is removed
    // here.
    fs::remove_all(temp, ignored);
}

// The autopilot's taps and pedals go through the screen actions a recording keeps: a whole level
// played by it replays to the state it ended on, on level 1's guided start and on a level with a herd.
TEST_F(ConvoyProcess, AnAutoplayedLevelReplaysToTheSameState) {
    for (const std::string level : {"--level 1 --truck 0", "--level 9 --truck 3"}) {
        SCOPED_TRACE(level);
        const std::string file = (dir() / "autoplay.rec").string();
        const Outcome played = run("--autoplay " + level + " --record '" + file + "'");
        ASSERT_EQ(played.code, 0) << played.err;
        ASSERT_THAT(played.out, HasSubstr(" completed score="));
        // The search runs from the end to find the last state line. The pattern below then proves
        // that nothing follows it.
        const std::size_t at = played.out.rfind("state: frame=");
        ASSERT_NE(at, std::string::npos) << played.out;
        const std::string state = played.out.substr(at);
        EXPECT_THAT(state, MatchesRegex("state: frame=[0-9]+ hash=[0-9a-f]{16}\n"));
        const Outcome replayed = run("--replay '" + file + "'");
        EXPECT_EQ(replayed.code, 0) << replayed.err;
        // The replay's entire output is compared, so it may print the state line and nothing else.
        EXPECT_EQ(replayed.out, state);
    }
}

// A folder opens as a file does, and read as a script it was an empty one that succeeded.
TEST_F(ConvoyProcess, AScriptThatCannotBeReadStopsTheRunBeforeAnythingIsTouched) {
    for (const fs::path& script : {dir() / "missing.convoy", dir()}) {
        SCOPED_TRACE(script);
        const Outcome o = run("--headless --data-dir '" + data().string() + "' --level 2 --script '" + script.string() + "'");
        EXPECT_EQ(o.code, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "convoy: --script: cannot read \"" + script.string() + "\"\n");
        // --level 2 would have been written to the store, so a missing file shows that the script
        // was checked first.
        EXPECT_FALSE(fs::exists(data() / "prefs.json"));
    }
}

TEST_F(ConvoyProcess, AutoplayRefusesAScript) {
    const Outcome o = run("--autoplay --script -");
    EXPECT_EQ(o.code, 2);
    EXPECT_THAT(o.err, HasSubstr("--autoplay and --script do not go together"));
}

TEST_F(ConvoyProcess, AnUnreadableStoreIsMovedAsideWithANotice) {
    // The JSON breaks off after the key, so nothing in the file can be kept, unlike a file with
    // one bad value.
    std::ofstream(data() / "prefs.json") << "{\"values\": ";
    const Outcome o = run("--headless --log --data-dir '" + data().string() + "' --script -", "pref Cash int 7\n");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_THAT(o.err, StartsWith("convoy: store file \"" + (data() / "prefs.json").string() + "\" is unreadable ("));
    EXPECT_THAT(o.err, HasSubstr("; moved it to "));
    // With --log the notice about the store also appears on standard output, ahead of anything the
    // script prints.
    EXPECT_THAT(o.out, StartsWith("log: store file "));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(data())) {
        // The part of the name after the prefix is not fixed, so files are recognised by the
        // prefix alone.
        if (entry.path().filename().string().starts_with("prefs.json.unreadable-")) ++aside;
    }
    EXPECT_EQ(aside, 1);
    // The script's change has to be in a new file under the usual name.
    EXPECT_EQ(engine::Store(data() / "prefs.json").get_int("Cash"), 7);
}

TEST_F(ConvoyProcess, AStoreWithOneUnreadableValueKeepsTheRestAndNamesTheKey) {
    // This is valid JSON in which only Cash has a value of the wrong kind, so Level can still be
    // read.
    const std::string original = R"({"version": 1, "values": {"Cash": {"int": "lots"}, "Level": {"int": 3}}})";
    std::ofstream(data() / "prefs.json") << original;
    const Outcome o = run("--headless --data-dir '" + data().string() + "' --script -", "prefs\n");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "pref Level int 3\n");
    EXPECT_THAT(o.err, HasSubstr("has 1 unreadable value (not a 32-bit integer for key \"Cash\"); kept the other 1"));
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(data())) {
        if (!entry.path().filename().string().starts_with("prefs.json.unreadable-")) continue;
        ++copies;
        // The copy must equal the original byte for byte, so the value that was dropped can still
        // be looked up by hand.
        EXPECT_EQ(read_file(entry.path()), original);
    }
    EXPECT_EQ(copies, 1);
    engine::Store next(data() / "prefs.json");
    // The program has rewritten the store without the bad value, so opening it again has nothing
    // to report.
    EXPECT_EQ(next.notice(), "");
    EXPECT_EQ(next.keys(), std::vector<std::string>{"Level"});
}

TEST_F(ConvoyProcess, ASecondGameOnTheSameFolderRefusesToStart) {
    // This Store stays alive to the end of the test and plays the part of the first game, holding
    // the lock file.
    engine::Store running(data() / "prefs.json");
    running.set_int("Cash", 40);
    ASSERT_TRUE(running.flush().is_ok());
    const Outcome o = run("--headless --data-dir '" + data().string() + "' --level 2 --seconds 1");
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "convoy: store file \"" + (data() / "prefs.json").string() +
                         "\" is in use by another running game (it holds \"" + (data() / "prefs.json.lock").string() +
                         "\"); close that game first, or give this one another folder with --data-dir DIR\n");
    // The refused run was given --level 2, which must not have reached the first game's store.
    EXPECT_EQ(running.get_int("Level"), 0);
    running.set_int("Cash", 41);
    // The first game can still save after the refusal, so the second one has not taken its lock or
    // damaged its file.
    EXPECT_TRUE(running.flush().is_ok());
}

TEST_F(ConvoyProcess, ASaveThatFailsWhilePlayingIsToldOnce) {
    std::ofstream(data() / "file") << "not a folder";
    // Two changes, each followed by frames, give the program two occasions to save and fail, but
    // only one message is expected.
    const Outcome o = run("--headless --data-dir '" + (data() / "file" / "sub").string() + "' --script -",
                          "pref Cash int 7\nframes 3\npref Cash int 8\nframes 3\n");
    EXPECT_EQ(o.code, 1);
    const std::string told = "convoy: could not save progress: cannot save ";
    EXPECT_THAT(o.err, StartsWith(told));
    const std::string again = "; trying again at the next change\n";
    const auto first = o.err.find(again);
    ASSERT_NE(first, std::string::npos) << o.err;
    // The search goes on just behind the first match, so a second message anywhere after it would
    // be found.
    EXPECT_EQ(o.err.find(again, first + again.size()), std::string::npos) << "told once: " << o.err;
}

}  // namespace
}  // namespace convoy_test
