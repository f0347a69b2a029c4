// Store tests: typed reads and their zero values, the file round trip, unreadable files set aside,
// flushing, and a writer killed mid-save that must never leave a file the next start cannot read.
#include "engine/core/store.h"
#include "engine/core/world.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using engine::Store;

// Binary mode keeps line ends and nul bytes as they are, so the result compares exactly with what
// was written. A file that cannot be opened reads as an empty string instead of failing.
std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any existing content. The stream closes on return, so the text is in the file before
// the next line of a test opens a store on it.
void write_text(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Compares floats by representation: == calls 0.0f and -0.0f equal, while their bit patterns
// differ.
std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Each test gets a fresh directory of its own.
class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // The slash of a parameterised test name, or the dash added above, becomes an underscore,
        // so the name stays a single path component.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        // The process id keeps test binaries running at the same time out of each other's folders;
        // the suite and test name do the same for tests within one process.
        m_dir = fs::temp_directory_path() / ("store_test-" + std::to_string(::getpid()) + "-" + name);
        // A run that was killed skips TearDown, and its process id can come round again, so old
        // content is cleared first.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Only builds the path. No file exists there until a test writes one or flushes a store.
    fs::path file() const { return m_dir / "store.json"; }
    // Every name in the folder but the store's lock file.
    std::vector<std::string> names_in_dir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            if (name != "store.json.lock") names.push_back(name);
        }
        // directory_iterator promises no order, and the tests below index into this list or
        // compare it whole.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

// ---- typed values in memory ----

TEST(StoreValues, ReadsGiveTheStoredValueOnlyThroughItsOwnTypeAndZeroOtherwise) {
    // One row writes to key "k", then every getter is asked for it. The as_ fields hold what each
    // getter must give, and an empty type means the key must not exist.
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*write)(Store&);
        std::optional<Store::Type> type;
        int as_int;
        float as_float;
        std::string as_string;
    };
    // Nothing is converted between types: after set_string("k", "12") get_int gives 0, not 12, and
    // after set_float("k", 1.0f) get_int gives 0, not 1.
    const Case cases[] = {
        {"absent", [](Store&) {}, std::nullopt, 0, 0.0f, ""},
        {"int", [](Store& s) { s.set_int("k", 7); }, Store::Type::Int, 7, 0.0f, ""},
        {"float", [](Store& s) { s.set_float("k", 1.0f); }, Store::Type::Float, 0, 1.0f, ""},
        {"string", [](Store& s) { s.set_string("k", "12"); }, Store::Type::String, 0, 0.0f, "12"},
        {"empty string", [](Store& s) { s.set_string("k", ""); }, Store::Type::String, 0, 0.0f, ""},
        {"int then string",
         [](Store& s) {
             // A key has one value of one type. The second write replaces the first, so get_int
             // must fall back to 0 instead of still finding the 3.
             s.set_int("k", 3);
             s.set_string("k", "x");
         },
         Store::Type::String, 0, 0.0f, "x"},
        {"float then int",
         [](Store& s) {
             s.set_float("k", 0.5f);
             s.set_int("k", 4);
         },
         Store::Type::Int, 4, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        c.write(store);
        // The "absent" and "empty string" rows give the same 0, 0.0f and "" from the getters; only
        // has_key, type_of and keys tell them apart.
        EXPECT_EQ(store.has_key("k"), c.type.has_value());
        EXPECT_EQ(store.type_of("k"), c.type);
        EXPECT_EQ(store.get_int("k"), c.as_int);
        EXPECT_EQ(store.get_float("k"), c.as_float);
        EXPECT_EQ(store.get_string("k"), c.as_string);
        EXPECT_EQ(store.keys().size(), c.type ? 1u : 0u);
    }
}

TEST(StoreValues, KeysAreCaseSensitiveAndListedSorted) {
    Store store;
    store.set_int("level0", 1);
    store.set_int("Level", 3);
    store.set_string("Panel", "");
    store.set_float("Cash", 2.0f);
    EXPECT_EQ(store.get_int("Level"), 3);
    EXPECT_EQ(store.get_int("level0"), 1);
    // "level" differs from "Level" in case alone and is also the start of "level0"; neither may
    // match.
    EXPECT_FALSE(store.has_key("level"));
    // The order is by character code, so capitals come before small letters: "Panel" sorts ahead
    // of "level0".
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"Cash", "Level", "Panel", "level0"}));
}

TEST(StoreValues, OnlyARealChangeMakesTheStoreDirty) {
    Store store;
    store.set_int("Cash", 5);
    store.set_float("Sound", 0.0f);
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.flush().is_ok());  // in memory: clears dirty, writes nothing
    EXPECT_FALSE(store.dirty());

    // Writing the values already held must leave the flag alone, otherwise a game that sets its
    // keys every frame would save every frame.
    store.set_int("Cash", 5);
    store.set_float("Sound", 0.0f);
    EXPECT_FALSE(store.dirty());
    store.set_float("Sound", -0.0f);  // a different float, though it compares equal
    EXPECT_TRUE(store.dirty());
    // Clears the flag again, so the check after the next write can only be answered by the change
    // of type.
    EXPECT_TRUE(store.flush().is_ok());
    store.set_float("Cash", 5.0f);  // same number, other type
    EXPECT_TRUE(store.dirty());
}

// ---- the file ----

TEST_F(StoreFileTest, EveryValueComesBackExactlyFromTheFile) {
    // Values at the edges of the format: the sign of -0.0f is lost by a careless writer,
    // denorm_min is the smallest step above zero, and the infinities have no JSON number to stand
    // for them.
    const float kFloats[] = {0.4f,
                             0.5f,
                             -0.0f,
                             7.038531e-26f,  // its shortest text read as a double rounds to the next float
                             std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    const int kInts[] = {0, -1, 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // The last string needs its explicit length of 10 (3 + 1 + 6), since construction from the
    // bare literal would stop at the nul and store only "nul".
    const std::string kStrings[] = {"", "carSelection", "say \"hi\"\nnext line\ttab \\ slash",
                                    "Gr\u00fc\u00dfe \u6e2f \U0001F69A", std::string("nul\0inside", 10)};
    {
        // The inner scope ends this store before `back` opens the same file; while it lived, its
        // lock would have the second store refused.
        Store store(file());
        for (std::size_t i = 0; i < std::size(kFloats); ++i) store.set_float("f" + std::to_string(i), kFloats[i]);
        for (std::size_t i = 0; i < std::size(kInts); ++i) store.set_int("i" + std::to_string(i), kInts[i]);
        for (std::size_t i = 0; i < std::size(kStrings); ++i) store.set_string("s" + std::to_string(i), kStrings[i]);
        // NaN is kept out of kFloats because its exact bits are not part of the promise; the check
        // further down asks only that it is still a NaN.
        store.set_float("nan", std::numeric_limits<float>::quiet_NaN());
        store.set_string("key \"with\"\nodd \u00e9 characters", "v");
        ASSERT_TRUE(store.flush().is_ok());
        EXPECT_FALSE(store.dirty());
    }
    Store back(file());
    EXPECT_EQ(back.notice(), "");
    EXPECT_FALSE(back.dirty());
    for (std::size_t i = 0; i < std::size(kFloats); ++i) {
        SCOPED_TRACE(kFloats[i]);
        EXPECT_EQ(back.type_of("f" + std::to_string(i)), Store::Type::Float);
        EXPECT_EQ(bits(back.get_float("f" + std::to_string(i))), bits(kFloats[i]));
    }
    for (std::size_t i = 0; i < std::size(kInts); ++i) EXPECT_EQ(back.get_int("i" + std::to_string(i)), kInts[i]);
    for (std::size_t i = 0; i < std::size(kStrings); ++i) {
        EXPECT_EQ(back.get_string("s" + std::to_string(i)), kStrings[i]);
    }
    EXPECT_TRUE(std::isnan(back.get_float("nan")));
    EXPECT_EQ(back.get_string("key \"with\"\nodd \u00e9 characters"), "v");
    // 10 floats, 5 ints and 5 strings, plus "nan" and the key with odd characters, make 22. A
    // higher count would mean a key was split or altered on the way.
    EXPECT_EQ(back.keys().size(), std::size(kFloats) + std::size(kInts) + std::size(kStrings) + 2);
}

TEST_F(StoreFileTest, FloatsAreWrittenAsTheirShortestDecimal) {
    Store store(file());
    store.set_float("Sound", 0.4f);
    store.set_float("Sensitivity", 0.1f);
    ASSERT_TRUE(store.flush().is_ok());
    const std::string text = read_text(file());
    // The line end in the search text rules out further digits: 0.4f widened to a double would
    // print as 0.4000000059604645 and not match.
    EXPECT_NE(text.find("0.4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("0.1\n"), std::string::npos) << text;
}

TEST_F(StoreFileTest, FloatsAcrossTheWholeRangeRoundTrip) {
    // Bit patterns spread over every exponent and sign; non-finite ones have their own test above.
    std::vector<float> floats;
    // The counter has 64 bits because a 32-bit one would wrap round before reaching 2^32 and loop
    // for ever. The step gives 10000 patterns, about 19 for each exponent, as one exponent spans
    // 2^23 = 8388608 of them.
    for (std::uint64_t pattern = 0; pattern < (1ull << 32); pattern += 429497) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(pattern));
        if (std::isfinite(value)) floats.push_back(value);
    }
    {
        Store store(file());
        for (std::size_t i = 0; i < floats.size(); ++i) store.set_float(std::to_string(i), floats[i]);
        ASSERT_TRUE(store.flush().is_ok());
    }
    Store back(file());
    ASSERT_EQ(back.notice(), "");
    // Mismatches are counted and reported once, so a broken number format gives one failure
    // instead of thousands.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < floats.size(); ++i) {
        if (bits(back.get_float(std::to_string(i))) != bits(floats[i])) ++wrong;
    }
    EXPECT_EQ(wrong, 0u) << "of " << floats.size();
}

TEST_F(StoreFileTest, AMissingFileIsAnEmptyStoreInAFolderMadeForIt) {
    // Neither "a" nor "b" exists yet; the store has to create both by the time it saves.
    const fs::path nested = m_dir / "a" / "b" / "store.json";
    {
        Store store(nested);
        EXPECT_EQ(store.notice(), "");
        EXPECT_TRUE(store.keys().empty());
        // A flush with nothing to save still succeeds, so callers need not ask dirty() first.
        EXPECT_TRUE(store.flush().is_ok());
        EXPECT_FALSE(fs::exists(nested)) << "nothing changed, nothing to write";

        store.set_int("Cash", 10);
        ASSERT_TRUE(store.flush().is_ok());
    }
    EXPECT_EQ(Store(nested).get_int("Cash"), 10);
}

TEST_F(StoreFileTest, FlushWritesOnlyWhenSomethingChanged) {
    {
        Store store(file());
        store.set_int("Cash", 1);
        ASSERT_TRUE(store.flush().is_ok());
        // With the file gone, any write shows itself by bringing the file back. That is how the
        // next checks prove that a clean flush, and one after setting an equal value, write
        // nothing.
        fs::remove(file());

        EXPECT_TRUE(store.flush().is_ok());
        store.set_int("Cash", 1);
        EXPECT_TRUE(store.flush().is_ok());
        EXPECT_FALSE(fs::exists(file()));

        // A real change must write the file anew although it vanished in the meantime.
        store.set_int("Cash", 2);
        ASSERT_TRUE(store.flush().is_ok());
    }
    EXPECT_EQ(Store(file()).get_int("Cash"), 2);
}

TEST_F(StoreFileTest, AFailedFlushNamesTheFileStaysDirtyAndALaterFlushRetries) {
    // A plain file in place of the parent folder makes saving fail for every user, whereas removed
    // write permission would not stop root.
    const fs::path blocker = m_dir / "saves";
    write_text(blocker, "a file where the directory should be");
    const fs::path target = blocker / "store.json";
    {
        Store store(target);
        // Opening does not report the bad folder: no store file can be there, so the store starts
        // empty and the error waits for the first flush.
        EXPECT_EQ(store.notice(), "");
        store.set_int("Cash", 9);

        const engine::Status failed = store.flush();
        EXPECT_FALSE(failed.is_ok());
        EXPECT_NE(failed.message().find(target.string()), std::string::npos) << failed.message();
        // The value must stay marked as unsaved, or the retry below would succeed without writing
        // anything.
        EXPECT_TRUE(store.dirty());

        fs::remove(blocker);
        EXPECT_TRUE(store.flush().is_ok());
        EXPECT_FALSE(store.dirty());
        // The folder came late; the lock came with the first save into it.
        EXPECT_TRUE(Store(target).refusal().find("in use by another running game") != std::string::npos);
    }
    EXPECT_EQ(Store(target).get_int("Cash"), 9);
}

TEST_F(StoreFileTest, TextThatIsNotUtf8DoesNotStopTheOtherValuesFromSaving) {
    {
        Store store(file());
        // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, so a strict JSON writer would
        // reject the whole document over this one string.
        store.set_string("Panel", "\xff\xfe broken");
        store.set_int("Cash", 77);
        ASSERT_TRUE(store.flush().is_ok());
    }
    Store back(file());
    EXPECT_EQ(back.notice(), "");
    EXPECT_EQ(back.get_int("Cash"), 77);
    // Only the type is checked, as the invalid bytes need not come back unchanged.
    EXPECT_EQ(back.type_of("Panel"), Store::Type::String);
}

TEST_F(StoreFileTest, AnUnreadableFileIsMovedAsideWithANoticeAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string contents;
        std::string reason;  // part of the notice that says what was wrong
    };
    // The rows fail at different stages: parsing, the shape of the top level, the version, the
    // values object and the size limit. 1e400 is past the largest double, about 1.8e308, and the
    // last file is one byte over kMaxFileBytes.
    const Case cases[] = {
        {"garbage", "garbage", "syntax error"},
        {"empty", "", "empty"},
        {"truncated", R"({"version": 1, "values": {"Cash": {"int": 5}, "Sou)", "parse error"},
        {"not an object", "[1, 2]", "top level"},
        {"no version", R"({"values": {}})", "version"},
        {"version beyond a double", R"({"version": 1e400, "values": {}})", "number overflow"},
        {"number beyond a double", R"({"version": 1, "values": {"Sound": {"float": 1e400}}})", "number overflow"},
        {"values not an object", R"({"version": 1, "values": [1]})", "values"},
        {"too large", std::string(Store::kMaxFileBytes + 1, ' '), "larger than 4 MiB"},
    };
    // A name has eight digits, a dash, six digits and, optionally, a dash with a further number.
    const std::regex aside_name(R"(store\.json\.unreadable-\d{8}-\d{6}(-\d+)?)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file set aside by the previous row would otherwise still be here and break the count
        // of one name below.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        write_text(file(), c.contents);
        {
            Store store(file());
            EXPECT_TRUE(store.keys().empty());
            EXPECT_EQ(store.get_int("Cash"), 0);
            EXPECT_NE(store.notice().find(file().string()), std::string::npos) << store.notice();
            EXPECT_NE(store.notice().find(c.reason), std::string::npos) << store.notice();
            // The notice has to fit on one line, even when the parser's own message is quoted in
            // it.
            EXPECT_EQ(store.notice().find('\n'), std::string::npos) << store.notice();

            // Fatal on failure, like the size check after it, because the lines below index
            // names[0].
            ASSERT_FALSE(fs::exists(file()));
            const auto names = names_in_dir();
            ASSERT_EQ(names.size(), 1u);
            EXPECT_TRUE(std::regex_match(names[0], aside_name)) << names[0];
            EXPECT_NE(store.notice().find(names[0]), std::string::npos) << store.notice();
            // Setting aside must keep the player's data byte for byte, including the empty and the
            // oversized file.
            EXPECT_EQ(read_text(m_dir / names[0]), c.contents);

            // The name is free again, so the store can save normally after the move; the reopening
            // below must then find nothing to complain about.
            store.set_int("Cash", 3);
            ASSERT_TRUE(store.flush().is_ok());
        }
        Store next(file());
        EXPECT_EQ(next.notice(), "");
        EXPECT_EQ(next.get_int("Cash"), 3);
    }
}

TEST_F(StoreFileTest, UnreadableValuesAreDroppedAndNamedTheRestKeptAndTheFileCopiedAside) {
    struct Case {
        const char* what;
        std::string bad;         // the values that cannot be read, beside two good ones
        std::string reason;      // part of the notice
        std::size_t dropped;
    };
    std::string twelve;
    // Each entry begins with its comma, so the twelve can follow the bad "Cash" value in the last
    // row, giving 13 in all.
    for (int i = 0; i < 12; ++i) twelve += ", \"bad" + std::to_string(i) + "\": {\"int\": \"x\"}";
    // The numbers sit just outside their type: 2147483648 is one above the largest int,
    // -2147483649 one below the smallest, and 1e39 fits a double but not a float, which ends near
    // 3.4e38. In the last row the notice names ten keys in sorted order, Cash, bad0, bad1, bad10,
    // bad11 and bad2 to bad6, which leaves 13 - 10 = 3 for "and 3 more".
    const Case cases[] = {
        {"bare value", R"("Cash": 5)", "for key \"Cash\"", 1},
        {"unknown type", R"("Cash": {"bool": true})", "unknown value type \"bool\" for key \"Cash\"", 1},
        {"two types", R"("Cash": {"int": 1, "float": 1.0})", "for key \"Cash\"", 1},
        {"string as int", R"("Cash": {"int": "5"})", "not a 32-bit integer for key \"Cash\"", 1},
        {"fraction as int", R"("Cash": {"int": 1.5})", "not a 32-bit integer for key \"Cash\"", 1},
        {"int too big", R"("Cash": {"int": 2147483648})", "not a 32-bit integer for key \"Cash\"", 1},
        {"int too small", R"("Cash": {"int": -2147483649})", "not a 32-bit integer for key \"Cash\"", 1},
        {"float too big", R"("Cash": {"float": 1e39})", "not a float number for key \"Cash\"", 1},
        {"number as string", R"("Cash": {"string": 0})", "not a string for key \"Cash\"", 1},
        {"two bad keys", R"("Cash": {"int": "5"}, "Sound": {"float": "loud"})",
         "2 unreadable values (not a 32-bit integer for key \"Cash\"; not a float number for key \"Sound\")", 2},
        {"many bad keys", R"("Cash": {"int": "5"})" + twelve, "for key \"bad6\"; and 3 more)", 13},
    };
    const std::regex aside_name(R"(store\.json\.unreadable-\d{8}-\d{6}(-\d+)?)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The bad values stand between two good ones, so a reader that stops at the first bad
        // value would lose "Panel" and be noticed.
        const std::string original =
            R"({"version": 1, "values": {"Level": {"int": 4}, )" + c.bad + R"(, "Panel": {"string": "carSelection"}}})";
        write_text(file(), original);
        {
            Store store(file());
            EXPECT_EQ(store.keys(), (std::vector<std::string>{"Level", "Panel"}));
            EXPECT_EQ(store.get_int("Level"), 4);
            EXPECT_EQ(store.get_string("Panel"), "carSelection");
            EXPECT_NE(store.notice().find(file().string()), std::string::npos) << store.notice();
            EXPECT_NE(store.notice().find(c.reason), std::string::npos) << store.notice();
            // The search text ends before the plural s, so it matches both "1 unreadable value"
            // and "13 unreadable values".
            EXPECT_NE(store.notice().find(std::to_string(c.dropped) + " unreadable value"), std::string::npos);
            EXPECT_NE(store.notice().find("kept the other 2"), std::string::npos) << store.notice();
            EXPECT_EQ(store.notice().find('\n'), std::string::npos) << store.notice();

            // Unlike a file that is unreadable as a whole, this one is copied, not moved: the
            // original stays in use and the copy keeps what was dropped.
            const auto names = names_in_dir();
            ASSERT_EQ(names.size(), 2u);
            EXPECT_EQ(names[0], "store.json");
            EXPECT_TRUE(std::regex_match(names[1], aside_name)) << names[1];
            EXPECT_NE(store.notice().find(names[1]), std::string::npos) << store.notice();
            EXPECT_EQ(read_text(m_dir / names[1]), original);
            // The next save writes the readable part back, so the next start has nothing to drop.
            EXPECT_TRUE(store.dirty());
            ASSERT_TRUE(store.flush().is_ok());
        }
        Store next(file());
        EXPECT_EQ(next.notice(), "");
        EXPECT_EQ(next.keys(), (std::vector<std::string>{"Level", "Panel"}));
        EXPECT_EQ(names_in_dir().size(), 2u) << "the copy is kept, and no second one made";
    }
}

// Opens the store in a child process with little memory, so a store that blocks or reads for ever
// fails the test instead of hanging it: the notice, or nothing when the child did not report.
std::optional<std::string> notice_from_a_child(const fs::path& file) {
    // The child writes its notice to report[1] and the parent reads it from report[0]; nullopt
    // stands for any failure, so an empty notice remains a valid answer.
    int report[2];
    if (::pipe(report) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(report[0]);
#ifndef __SANITIZE_ADDRESS__  // its shadow memory alone needs more address space than this
        // 512 MiB as both soft and hard limit. A store that reads an endless file runs out of
        // memory and dies here, instead of using up the machine.
        const rlimit memory{512u << 20, 512u << 20};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        const Store store(file);
        // The child leaves through _exit, which skips destructors and the test framework's exit
        // code inherited from the parent. Status 0 is given only if the whole notice went into the
        // pipe.
        const std::string notice = store.notice();
        ::_exit(::write(report[1], notice.data(), notice.size()) == static_cast<ssize_t>(notice.size()) ? 0 : 1);
    }
    ::close(report[1]);
    // The parent's own write end is closed just above; were it open, the read below would never
    // see the end of the pipe after the child is gone.
    std::string notice;
    pollfd wait{report[0], POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool ended = false;
    // Waiting at most 100 ms at a time lets the five-second limit be checked even when the child
    // sends nothing. A failing poll also ends the loop, with `ended` still false.
    while (!ended && std::chrono::steady_clock::now() < until && ::poll(&wait, 1, 100) >= 0) {
        // A child with an empty notice sends no bytes, so only POLLHUP arrives; the read then
        // returns 0 and ends the loop.
        if (!(wait.revents & (POLLIN | POLLHUP))) continue;
        char buffer[4096];
        const ssize_t got = ::read(report[0], buffer, sizeof buffer);
        if (got > 0) notice.append(buffer, static_cast<std::size_t>(got));
        ended = got <= 0;
    }
    ::close(report[0]);
    ::kill(child, SIGKILL);
    // The kill above ends a child that is still stuck, so waitpid cannot hang. For one that has
    // already exited it changes nothing, and the exit status is still delivered.
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return notice;
}

TEST_F(StoreFileTest, AFifoOrADeviceIsRefusedWithoutBlockingAndSetAside) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        std::string reason;
        fs::file_type aside;
    };
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, which is
    // why the first opening is left to a child process.
    const Case cases[] = {
        {"FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "it is a FIFO, not a regular file",
         fs::file_type::fifo},
        {"symlink to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "it is a device, not a regular file", fs::file_type::symlink},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder, not a regular file",
         fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        c.make(file());
        const std::optional<std::string> notice = notice_from_a_child(file());
        // Fatal, because the lines below dereference the optional.
        ASSERT_TRUE(notice) << "opening the store did not finish";
        EXPECT_NE(notice->find(c.reason), std::string::npos) << *notice;
        EXPECT_NE(notice->find("moved it to"), std::string::npos) << *notice;

        const auto names = names_in_dir();
        ASSERT_EQ(names.size(), 1u);
        // symlink_status looks at the link itself. Following it would report the device behind it
        // and hide whether the link was what got moved.
        EXPECT_EQ(fs::symlink_status(m_dir / names[0]).type(), c.aside);
        {
            Store store(file());
            EXPECT_EQ(store.notice(), "");
            store.set_int("Cash", 3);
            ASSERT_TRUE(store.flush().is_ok());
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
        EXPECT_EQ(Store(file()).get_int("Cash"), 3);
    }
}

TEST_F(StoreFileTest, ASecondUnreadableFileNeverReplacesTheFirstOneSetAside) {
    write_text(file(), "first bad file");
    // This store is a temporary that ends with the statement, so its lock is gone before the next
    // one opens the same folder.
    const std::string first = Store(file()).notice();
    write_text(file(), "second bad file");
    // Each notice quotes the name its file was moved to, so different names make different
    // notices; the contents compared below show that neither file was overwritten.
    EXPECT_NE(Store(file()).notice(), first);

    std::vector<std::string> contents;
    for (const auto& name : names_in_dir()) contents.push_back(read_text(m_dir / name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST_F(StoreFileTest, LeftoverTemporaryFilesAreNeitherReadNorKept) {
    {
        Store store(file());
        store.set_int("Cash", 40);
        ASSERT_TRUE(store.flush().is_ok());
    }
    // Complete and valid on purpose: a store that picked it up would report Cash as 99999 instead
    // of 40.
    write_text(m_dir / "store.json.tmp-Ab3xYz", R"({"version": 1, "values": {"Cash": {"int": 99999}}})");
    // Only regular files named exactly as mkstemp names ours are leftovers.
    write_text(m_dir / "store.json.tmp-Q", "half a file");
    // mkstemp fills in six letters or digits. "my.bak" has six characters but one is a dot, "Q" is
    // too short, "Folder" fits but is a directory, and the last file belongs to another store
    // name.
    write_text(m_dir / "store.json.tmp-my.bak", "a player's file");
    fs::create_directory(m_dir / "store.json.tmp-Folder");
    write_text(m_dir / "other.json.tmp-Ab3xYz", "not ours");

    Store store(file());
    EXPECT_EQ(store.notice(), "");
    EXPECT_EQ(store.get_int("Cash"), 40);
    EXPECT_EQ(names_in_dir(), (std::vector<std::string>{"other.json.tmp-Ab3xYz", "store.json", "store.json.tmp-Folder",
                                                        "store.json.tmp-Q", "store.json.tmp-my.bak"}));
}

// A second game on the same folder must neither read a half-saved state, nor remove the first
// one's temporary file, nor save over it.
TEST_F(StoreFileTest, ASecondStoreOnALockedFolderIsRefusedAndTouchesNothing) {
    Store first(file());
    first.set_int("Cash", 40);
    ASSERT_TRUE(first.flush().is_ok());
    const std::string saved = read_text(file());
    // The name fits the leftover pattern, so a second store that cleaned up before checking the
    // lock would delete it.
    write_text(m_dir / "store.json.tmp-Ab3xYz", "the first game's save in progress");

    {
        Store second(file());
        EXPECT_NE(second.refusal().find("is in use by another running game"), std::string::npos) << second.refusal();
        EXPECT_NE(second.refusal().find((m_dir / "store.json.lock").string()), std::string::npos) << second.refusal();
        // The saved Cash of 40 must not show through: a refused store holds nothing from the file.
        EXPECT_TRUE(second.keys().empty());
        // Setting a value still works in memory; it is the flush that has to fail, leaving the
        // saved text as it was.
        second.set_int("Cash", 1);
        EXPECT_FALSE(second.flush().is_ok());
    }
    EXPECT_EQ(read_text(file()), saved);
    EXPECT_TRUE(fs::exists(m_dir / "store.json.tmp-Ab3xYz"));

    first.set_int("Cash", 41);
    EXPECT_TRUE(first.flush().is_ok()) << "the first game keeps its folder";
}

TEST_F(StoreFileTest, TheFolderIsFreeAgainOnceTheHolderEndsEvenByAKill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The byte is sent only after the constructor has returned, so once the parent reads it
        // the lock is held. The pause then keeps the store open until the signal comes.
        Store holder(file());
        if (::write(ready[1], "o", 1) != 1) ::_exit(3);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    // If the child ends early, the read returns 0 because no write end is left open, and the test
    // fails here instead of waiting.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EXPECT_FALSE(Store(file()).refusal().empty()) << "another process holds it";
    ::kill(child, SIGKILL);
    int status = 0;
    // kill only sends the signal. Waiting for the child makes sure it has ended and the system has
    // released what it held before the folder is tried again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(Store(file()).refusal(), "");
}

// ---- saving during play ----

// The folder turns into a file and back, as a read-only or full disk would fail and recover.
TEST_F(StoreFileTest, ASaveThatFailsDuringPlayIsToldOnceAndRetriedAtTheNextChange) {
    const fs::path folder = m_dir / "saves";
    const fs::path target = folder / "store.json";
    engine::World world;
    std::vector<std::string> told;
    // Collects each message in order, so the size of `told` says how often the player was
    // bothered.
    world.set_notice_listener([&](const std::string& text) { told.push_back(text); });
    write_text(folder, "a file where the folder should be");
    // The world owns the store from here on; the test reaches it only through world.store().
    world.set_store(std::make_unique<Store>(target));
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) world.frame(1.0 / 60);
    };

    // One change followed by three frames: the first save attempt fails, and the remaining frames
    // must not try again although the store stays dirty.
    world.store().set_int("Cash", 1);
    play(3);
    ASSERT_EQ(told.size(), 1u);
    // rfind with position 0 can match only at the start, so the message must begin with this text.
    EXPECT_EQ(told[0].rfind("could not save progress: cannot save \"" + target.string() + "\"", 0), 0u) << told[0];
    EXPECT_NE(told[0].find("trying again at the next change"), std::string::npos) << told[0];
    EXPECT_EQ(world.player_notice().text, told[0]);
    EXPECT_EQ(world.player_notice().serial, 1u);
    EXPECT_EQ(world.log().count("could not save progress"), 1u) << "no retry without a change";

    // A second failure goes to the log, which now counts 2, but not to the listener, which stays
    // at 1.
    world.store().set_int("Cash", 2);
    play(3);
    EXPECT_EQ(told.size(), 1u) << "told once";
    EXPECT_EQ(world.log().count("could not save progress"), 2u) << "retried at the change";

    fs::remove(folder);
    world.store().set_int("Cash", 3);
    play(1);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "progress is saved again");
    EXPECT_FALSE(world.store().dirty());
    // Takes the store away from the world, so its lock does not refuse the store opened on the
    // next line.
    world.set_store(nullptr);
    EXPECT_EQ(Store(target).get_int("Cash"), 3);
}

// ---- a writer killed at any moment ----

constexpr int kKilledKeys = 300;
// 65536 characters make each save longer, which gives a kill more chance to land inside one.
constexpr int kKilledPadding = 64 * 1024;

// The child's loop: every save carries one round number in all its keys and in a long string, so a
// file mixing two saves, or cut short, shows up in the parent. It sends a byte on `progress` once
// the store is open and another after its first save, so the parent can time one save.
[[noreturn]] void save_rounds_forever(const fs::path& file, int progress) {
    Store store(file);
    if (::write(progress, "o", 1) != 1) ::_exit(3);
    bool announced = false;
    // Continues from the saved round, so numbers keep rising from one child to the next; with no
    // file yet get_int gives 0 and the first round is 1.
    for (int round = store.get_int("round") + 1;; ++round) {
        for (int i = 0; i < kKilledKeys; ++i) store.set_int("key" + std::to_string(i), round);
        // The round comes after the padding, so a string that was cut short or ends in another
        // save's text does not match.
        store.set_string("padding", std::string(kKilledPadding, 'x') + std::to_string(round));
        store.set_int("round", round);
        // Leaving with a code of its own lets the parent tell a failed save from a death by its
        // signal.
        if (!store.flush().is_ok()) ::_exit(2);
        if (!announced && ::write(progress, "s", 1) != 1) ::_exit(3);
        announced = true;
    }
}

TEST_F(StoreFileTest, AWriterKilledWhileSavingAlwaysLeavesAWholeSave) {
    // A fixed seed repeats the same random sequence on each run, though the moments still vary
    // with the measured save time.
    std::mt19937 random(20240611);
    int last_round = 0;
    int kills_mid_save = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The call never returns, so the child cannot run on into the parent's part of the loop.
        if (child == 0) save_rounds_forever(file(), progress[1]);
        ::close(progress[1]);

        // Kill at a random moment within the next two saves, however fast this machine saves.
        char byte = 0;
        // Gives false instead of blocking when the child dies early, since the parent's write end
        // has just been closed.
        const bool opened = ::read(progress[0], &byte, 1) == 1;
        const auto started = std::chrono::steady_clock::now();
        const bool saved = opened && ::read(progress[0], &byte, 1) == 1;
        // Covers the time from the opened store to the first finished save. If that took 4 ms, the
        // kill comes 0 to 8 ms later, somewhere in the following saves.
        const auto one_save = std::chrono::steady_clock::now() - started;
        std::uniform_int_distribution<long long> delay(0, 2 * one_save.count());
        std::this_thread::sleep_for(std::chrono::steady_clock::duration(delay(random)));
        ::kill(child, SIGKILL);
        ::close(progress[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // WIFSIGNALED is true only for a child ended by a signal, so one that left with code 2 or
        // 3 is reported here.
        ASSERT_TRUE(saved && WIFSIGNALED(status)) << "the writer failed before it was killed";
        // Has to be counted before the store below is opened, because opening removes the leftover
        // temporary file. The comparison adds 1 or 0.
        kills_mid_save += names_in_dir().size() > 1;  // its temporary file is still there

        Store store(file());
        ASSERT_EQ(store.notice(), "");
        const int round = store.get_int("round");
        // The kill waits for one finished save, so progress is certain: with last_round at 12 the
        // child starts at 13, and 13 or more must be in the file.
        ASSERT_GT(round, last_round) << "a finished save is missing";
        // A single key with another number would mean that two saves were mixed.
        for (int i = 0; i < kKilledKeys; ++i) ASSERT_EQ(store.get_int("key" + std::to_string(i)), round) << i;
        ASSERT_EQ(store.get_string("padding"), std::string(kKilledPadding, 'x') + std::to_string(round));
        last_round = round;
    }
    // Guards the test itself: if no kill ever left a temporary file behind, the checks above would
    // have passed without testing an interrupted save.
    EXPECT_GT(kills_mid_save, 0) << "the writer was never caught in the middle of a save";
    EXPECT_EQ(names_in_dir().size(), 1u) << "only the store itself is left once it has been opened";
}

}  // namespace
