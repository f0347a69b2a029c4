// The autopilot's campaign on the real scenes: from a fresh store through the menu, every level in
// order, buying each next truck once the cash covers it, back through the garage each time.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/campaign.h"
#include "app/command_line.h"
#include "app/engine_setup.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace convoy_test {
namespace {

// Lets the autopilot play the whole game from scene 0 while it logs to a string stream, then
// replays that log line by line. The replay keeps its own level, truck, cash and total counters,
// so the logged balances, the closing summary and the saved store are checked against one
// independent tally. The second test covers which command-line flags may accompany the campaign
// flag.
TEST(Campaign, PlaysEveryLevelFromTheMenuAndBuysTrucksAsTheCashAllows) {
    engine::World world;
    ASSERT_TRUE(app::install_engine(world));
    ASSERT_TRUE(world.load_scene(0));
    std::ostringstream timeline;
    app::Campaign campaign(world, timeline);
    ASSERT_TRUE(campaign.play(1.0 / 60, 300)) << timeline.str();
    EXPECT_EQ(campaign.levels_completed(), 12);

    // The lines in order: each level once, purchases between them, and the totals last.
    const std::string out = timeline.str();
    // regex_match needs the whole line to fit, so other lines, the closing summary among them, are
    // skipped by the loop.
    const std::regex completed(R"(campaign: level (\d+) truck (\d) completed total=(\d+) cash=(\d+))");
    const std::regex bought(R"(campaign: bought truck (\d) cash=(\d+))");
    int next_level = 1, truck = 0, cash = 0, total = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, completed)) {
            // The increment makes a skipped, repeated or reordered level fail here, and twelve
            // matches leave next_level at 13.
            EXPECT_EQ(std::stoi(m[1]), next_level++) << line;
            EXPECT_EQ(std::stoi(m[2]), truck) << "the truck bought last drives from then on: " << line;
            cash += std::stoi(m[3]);
            total += std::stoi(m[3]);
            EXPECT_EQ(std::stoi(m[4]), cash) << line;
        } else if (std::regex_match(line, m, bought)) {
            EXPECT_EQ(std::stoi(m[1]), truck + 1) << line;
            truck = std::stoi(m[1]);
            EXPECT_LT(std::stoi(m[2]), cash) << "paid for out of the cash: " << line;
            // The price is not in the log, so the tally takes over the logged balance. After
            // "cash=100", a level with total=50 must report cash=150.
            cash = std::stoi(m[2]);
        }
    }
    EXPECT_EQ(next_level, 13);
    EXPECT_GE(truck, 1) << "at least one truck was bought";
    // The summary counts trucks owned, not bought: slot 0 needs no purchase, hence truck + 1.
    EXPECT_NE(out.find("campaign: completed 12 levels total=" + std::to_string(total) + " cash=" + std::to_string(cash) +
                       " trucks=" + std::to_string(truck + 1)),
              std::string::npos)
        << out;
    // Completion keys count from zero, so the twelve levels fill level0 to level11.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(world.store().get_int("level" + std::to_string(k)), 1) << k;
    EXPECT_EQ(world.store().get_int("Cash"), cash);
    EXPECT_EQ(world.store().get_int("currentSelectedCar"), truck);
}

TEST(Campaign, TheFlagGoesWithAutoplayAloneAndStartsOnTheMenu) {
    app::CommandLine ok;
    ASSERT_TRUE(ok.parse({"--autoplay", "--campaign"}));
    EXPECT_TRUE(ok.campaign());
    EXPECT_EQ(ok.start_scene(), 0);
    // Even "--scene 0" is refused, although the campaign starts on that scene anyway.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--campaign"}, {"--autoplay", "--campaign", "--level", "2"}, {"--autoplay", "--campaign", "--truck", "1"},
             {"--autoplay", "--campaign", "--scene", "0"}}) {
        app::CommandLine line;
        engine::Status s = line.parse(args);
        ASSERT_FALSE(s) << args.size();
        EXPECT_NE(s.message().find("--campaign"), std::string::npos) << s.message();
    }
}

}  // namespace
}  // namespace convoy_test
