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

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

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
        m_dir = fs::temp_directory_path() / ("convoy_process_" + std::to_string(::getpid()) + "_" + test);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    fs::path data() const { return m_dir / "data"; }

    // Runs the program through the shell, stdin from a file holding input.
    Outcome run(const std::string& args, const std::string& input = "") {
        std::ofstream(m_dir / "in") << input;
        const std::string command = std::string("'") + CONVOY_BINARY + "' " + args + " <'" + (m_dir / "in").string() +
                                    "' >'" + (m_dir / "out").string() + "' 2>'" + (m_dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        Outcome o;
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
    const Outcome first = run("--headless " + dir + "--level 3 --truck 2 --script -", "prefs\n");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, "pref Level int 3\npref currentSelectedCar int 2\n");
    EXPECT_EQ(engine::Store(data() / "prefs.json").get_int("Level"), 3);

    // The key left out keeps its stored value.
    const Outcome second = run(dir + "--truck 1 --script -", "prefs\nframes x\n");
    EXPECT_EQ(second.code, 2);
    EXPECT_EQ(second.out, "pref Level int 3\npref currentSelectedCar int 1\n");
    EXPECT_EQ(second.err, "error: -:2: expected a number of frames (0 or more), got \"x\"\n");
}

TEST_F(ConvoyProcess, WithoutAScriptItPlaysTheSecondsAndSaysWhatRan) {
    const Outcome o = run("--headless --data-dir '" + data().string() + "' --scene 1 --seconds 1 --fps 10");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_THAT(o.out, MatchesRegex("convoy: scene 1 \\(gameplay\\) ran 10 frames, 1 s of game time, [0-9]+ objects; "
                                    "progress kept in " + (data() / "prefs.json").string() + "\n"));
}

TEST_F(ConvoyProcess, AStoreThatCannotBeSavedTurnsSuccessIntoExitCode1) {
    std::ofstream(data() / "file") << "not a folder";
    const Outcome o = run("--data-dir '" + (data() / "file" / "sub").string() + "' --level 2 --seconds 0");
    EXPECT_EQ(o.code, 1);
    EXPECT_THAT(o.out, StartsWith("convoy: scene 1 (gameplay) ran 0 frames"));
    EXPECT_THAT(o.err, StartsWith("convoy: could not save progress: cannot save "));
}

TEST_F(ConvoyProcess, AnUnreadableStoreIsMovedAsideWithANotice) {
    std::ofstream(data() / "prefs.json") << "{\"values\": ";
    const Outcome o = run("--headless --log --data-dir '" + data().string() + "' --script -", "pref Cash int 7\n");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_THAT(o.err, StartsWith("convoy: store file \"" + (data() / "prefs.json").string() + "\" is unreadable ("));
    EXPECT_THAT(o.err, HasSubstr("; moved it to "));
    EXPECT_THAT(o.out, StartsWith("log: store file "));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(data())) {
        if (entry.path().filename().string().starts_with("prefs.json.unreadable-")) ++aside;
    }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(engine::Store(data() / "prefs.json").get_int("Cash"), 7);
}

}  // namespace
}  // namespace convoy_test
