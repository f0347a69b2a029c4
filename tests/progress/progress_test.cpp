// Progress tests: the saved-key bookkeeping checked against the raw keys in the store, so a wrong
// key name or type shows up as well as a wrong step.
#include "game/progress/progress.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

using engine::Store;

// Runs Progress over a Store that the test also holds, so a step taken through Progress can be
// checked by reading the raw key behind it. The cases cover first-run seeding, completions with
// their cash and rate panel, the unlock scan, truck purchases, the return to the garage and the
// plain choices. Level numbers come in two counts: record_completion takes levels from 1, while
// the saved keys and the results of unlock_scan count from 0, so level 12 is saved as level11.
TEST(ProgressKeys, CompletionKeysAreLevelFollowedByThePlainNumber) {
    EXPECT_EQ(Progress::level_completion_key(0), "level0");
    EXPECT_EQ(Progress::level_completion_key(9), "level9");
    EXPECT_EQ(Progress::level_completion_key(11), "level11");
    EXPECT_EQ(Progress::truck_ownership_key("Truck_2"), "Truck_2");
}

TEST(ProgressSeeding, SettingsAreSeededOnlyWhileSoundIsAbsent) {
    Store fresh;
    Progress(fresh).seed_first_run();
    EXPECT_EQ(fresh.type_of("Sound"), Store::Type::Float);
    EXPECT_EQ(fresh.get_float("Sound"), 1.0f);
    EXPECT_EQ(fresh.get_float("Music"), 1.0f);
    EXPECT_EQ(fresh.get_float("Sensitivity"), 0.5f);
    EXPECT_EQ(fresh.type_of("Color"), Store::Type::Int);
    EXPECT_EQ(fresh.get_int("Color"), 2);

    // "Sound" present, of any type and even at zero: nothing is written, the others stay absent.
    const struct {
        const char* what;
        // Lambdas without captures convert to plain function pointers, which lets a row write
        // Sound with a type of its own.
        void (*write)(Store&);
    } present[] = {
        {"float", [](Store& s) { s.set_float("Sound", 0.0f); }},
        {"int", [](Store& s) { s.set_int("Sound", 0); }},
        {"string", [](Store& s) { s.set_string("Sound", ""); }},
    };
    for (const auto& c : present) {
        SCOPED_TRACE(c.what);
        Store store;
        c.write(store);
        // The setup write leaves the store dirty. Flushing first means that a dirty store after
        // seed_first_run can come from the seeding alone.
        ASSERT_TRUE(store.flush().is_ok());
        Progress(store).seed_first_run();
        EXPECT_FALSE(store.dirty());
        // The whole key list is compared, so a stray Music, Sensitivity or Color key fails the
        // case as well.
        EXPECT_EQ(store.keys(), std::vector<std::string>{"Sound"});
    }
}

TEST(ProgressCompletion, RatePanelComesEverySecondCompletionUntilRated) {
    Store store;
    Progress progress(store);
    std::vector<bool> shown;
    for (int completion = 0; completion < 6; ++completion) {
        // The count is raised before the completion is recorded. The first pass brings it to 1 and
        // gives false, the second to 2 and gives true; once the panel is reported as shown it
        // stands at 0 and the pair repeats.
        const bool rate_panel = progress.count_completion_for_rate_panel();
        progress.record_completion(1, 10);
        if (rate_panel) progress.rate_panel_shown();
        shown.push_back(rate_panel);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true}));
    EXPECT_EQ(store.get_int("ShowRatePanel"), 0);

    progress.count_completion_for_rate_panel();
    EXPECT_EQ(store.get_int("ShowRatePanel"), 1);
    // Rated with the count at 1, where one more completion would otherwise bring the panel up. The
    // first false in the loop below therefore comes from RateDone and not from the count.
    progress.mark_rated();
    EXPECT_EQ(store.get_int("RateDone"), 1);
    for (int completion = 0; completion < 5; ++completion) {
        EXPECT_FALSE(progress.count_completion_for_rate_panel());
        EXPECT_EQ(store.get_int("ShowRatePanel"), 1) << "the count stops once rated";
    }
}

TEST(ProgressCompletion, EveryCompletionMarksTheLevelAndPaysAgain) {
    Store store;
    Progress progress(store);
    // Level 3 is saved under level2, since the key number is one less than the level.
    progress.record_completion(3, 500);
    EXPECT_EQ(store.get_int("level2"), 1);
    EXPECT_EQ(store.get_int("Cash"), 500);

    progress.record_completion(3, 450);  // a replay pays again; the key stays 1
    EXPECT_EQ(store.get_int("level2"), 1);
    EXPECT_EQ(store.get_int("Cash"), 950);
    EXPECT_EQ(progress.cash(), 950);

    progress.record_completion(1, 0);
    progress.record_completion(12, 0);
    EXPECT_EQ(store.get_int("level0"), 1);
    EXPECT_EQ(store.get_int("level11"), 1);
    // The expected list is in text order, not number order: level11 sorts before level2, and the
    // capital C puts Cash first.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"Cash", "level0", "level11", "level2"}));
}

TEST(ProgressCompletion, CashIsHeldWithinTheIntRange) {
    Store store;
    // Ten below the limit, so a reward of 100 would pass it by 90. Signed overflow is undefined in
    // C++, so the sum has to be limited before it is stored.
    store.set_int("Cash", std::numeric_limits<int>::max() - 10);
    Progress(store).record_completion(1, 100);
    EXPECT_EQ(store.get_int("Cash"), std::numeric_limits<int>::max());
}

TEST(ProgressUnlock, ScanFindsCompletedLevelsOneToElevenAndStoresTheFurthest) {
    const struct {
        const char* what;
        // The saved keys, the expected list and the expected return value all use the count from
        // 0. A furthest of 0 stands both for nothing completed and for level 1 alone; the list
        // tells the two apart.
        std::vector<std::pair<std::string, int>> saved;
        std::vector<int> unlocked;
        int furthest;
    } cases[] = {
        {"nothing completed", {}, {}, 0},
        {"only level 1", {{"level0", 1}}, {0}, 0},
        {"a gap", {{"level0", 1}, {"level1", 1}, {"level4", 1}}, {0, 1, 4}, 4},
        {"level 11 completed", {{"level10", 1}}, {10}, 10},
        {"level 12 is not scanned", {{"level11", 1}}, {}, 0},
        {"only the value 1 counts", {{"level3", 2}, {"level5", 1}}, {5}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        // Starts from a value that no case expects, so a scan that skips the write is noticed even
        // where the answer is 0.
        store.set_int("noOfunlocklevels", 7);
        for (const auto& [key, value] : c.saved) store.set_int(key, value);
        // The leftover 99 shows that the scan replaces what the caller's vector held and does not
        // append to it.
        std::vector<int> unlocked{99};
        EXPECT_EQ(Progress(store).unlock_scan(&unlocked), c.furthest);
        EXPECT_EQ(unlocked, c.unlocked);
        EXPECT_EQ(store.get_int("noOfunlocklevels"), c.furthest);
    }
}

TEST(ProgressGarage, PurchaseNeedsEnoughCash) {
    const struct {
        int cash;
        int price;
        bool bought;
        int cash_after;
    } cases[] = {
        {1000, 400, true, 600},
        {400, 400, true, 0},
        {399, 400, false, 399},
        {0, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cash) + " for " + std::to_string(c.price));
        Store store;
        store.set_int("Cash", c.cash);
        Progress progress(store);
        EXPECT_EQ(progress.purchase("Truck_1", c.price), c.bought);
        EXPECT_EQ(store.get_int("Cash"), c.cash_after);
        // A refused purchase must leave the truck key absent, not present with the value 0.
        EXPECT_EQ(store.has_key("Truck_1"), c.bought);
        EXPECT_EQ(progress.owns_truck("Truck_1"), c.bought);
    }
}

TEST(ProgressGarage, ReturnToGarageIsTakenOnceAndOtherwiseLeavesPanelAlone) {
    Store store;
    Progress progress(store);
    EXPECT_FALSE(progress.take_return_to_garage());
    // Asking when nothing was set must not create the key as a side effect.
    EXPECT_FALSE(store.has_key("Panel"));

    progress.set_return_to_garage();
    EXPECT_EQ(store.get_string("Panel"), "carSelection");
    // Taking the request stores an empty string and keeps the key, so the second call finds no
    // carSelection and gives false.
    EXPECT_TRUE(progress.take_return_to_garage());
    EXPECT_EQ(store.type_of("Panel"), Store::Type::String);
    EXPECT_EQ(store.get_string("Panel"), "");
    EXPECT_FALSE(progress.take_return_to_garage());

    store.set_string("Panel", "mainMenu");
    EXPECT_FALSE(progress.take_return_to_garage());
    EXPECT_EQ(store.get_string("Panel"), "mainMenu");
}

TEST(ProgressChoices, LevelAndTruckAreThePlainReadsWithZeroDefault) {
    Store store;
    Progress progress(store);
    EXPECT_EQ(progress.level(), 0);
    EXPECT_EQ(progress.selected_truck(), 0);
    // The level is stored as given, 12 for 12, without the step down by one that the completion
    // keys have.
    progress.set_level(12);
    progress.set_selected_truck(3);
    EXPECT_EQ(store.get_int("Level"), 12);
    EXPECT_EQ(store.get_int("currentSelectedCar"), 3);
    store.set_float("Level", 5.0f);  // a level saved as another type reads as 0
    EXPECT_EQ(progress.level(), 0);
}

}  // namespace
