// The garage on the real menu scene: purchases at and below the price and after a restart,
// browsing with wrap-around, the thumbnails, and the info card's opening, refresh and closing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/anim/animator.h"
#include "tests/menu/menu_visit.h"

namespace convoy_test {
namespace {

// Drives the garage panel through button taps on the real menu scene and reads the results back
// from texts, visibility, the menu script and the store. Paths built from this prefix go straight
// to tap, text and clickable, which add "Canvas/" themselves, while shown searches from the root
// and needs it spelled out. A typical test makes a visit, walks to a slot with open_garage_on,
// taps, and lets frames run only where a timer or clip has to pass.
constexpr const char* kGarage = "CarSelectionPanel/";

// The garage opened from the main menu, browsed to slot.
void open_garage_on(MenuVisit& v, int slot) {
    // An ASSERT in a helper leaves only the helper, so the calling test goes on after a failure
    // here. The main menu must be up, and the garage must open on slot 0 for the count of taps
    // below to equal the slot reached.
    ASSERT_TRUE(v.tap("mainMenuPanel/GarageBtn"));
    for (int i = 0; i < slot; ++i) ASSERT_TRUE(v.tap(std::string(kGarage) + "NextBtn"));
    ASSERT_EQ(v.menu().current_slot(), slot);
}

TEST(Garage, BuysAtThePriceRefusesOneBelowAndKeepsTheTruckAfterARestart) {
    // The process id keeps test processes that run at the same time out of each other's store
    // file.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("convoy-garage-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.json";
    // The cash is given relative to the price: 0 is exactly enough, -1 is one short, and 250 must
    // be left over as change.
    const struct {
        int slot;
        int cash_over_price;
        bool buys;
    } cases[] = {{1, 0, true}, {2, -1, false}, {3, 250, true}};
    for (const auto& c : cases) {
        // Without this, cash and ownership saved by the previous case would be loaded into the
        // next one.
        std::filesystem::remove(file);
        int price = 0;
        std::string key;
        {
            // The inner block ends this visit before the second one opens the same file, so the
            // restart sees only what the store wrote there.
            MENU_VISIT(v, [&](engine::Store&) {}, file);
            price = v.menu().carPrice[static_cast<std::size_t>(c.slot)];
            // Ownership is stored under the display truck's object name, with 1 for bought, so
            // renaming that object in the scene changes the key.
            key = v.menu().cars[static_cast<std::size_t>(c.slot)]->name();
            // The cash is set after loading rather than in the fill callback because the price is
            // only known once the scene is there.
            v.world.store().set_int("Cash", price + c.cash_over_price);
            open_garage_on(v, c.slot);
            EXPECT_EQ(v.text(std::string(kGarage) + "PriceText"), std::to_string(price) + "$");
            EXPECT_TRUE(v.shown(std::string("Canvas/") + kGarage + "LockImage"));
            EXPECT_FALSE(v.shown(std::string("Canvas/") + kGarage + "PlayBtn"));
            ASSERT_TRUE(v.tap(std::string(kGarage) + "BuyBtn"));
            EXPECT_EQ(v.world.store().get_int(key), c.buys ? 1 : 0) << "slot " << c.slot;
            // A purchase takes exactly the price: slot 3 starts with price + 250 and ends with
            // 250. The refused slot 2 keeps its price - 1.
            EXPECT_EQ(v.world.store().get_int("Cash"), c.buys ? c.cash_over_price : price + c.cash_over_price);
            if (c.buys) {
                EXPECT_EQ(v.text("CashBar/CashText"), std::to_string(c.cash_over_price));
            }
            EXPECT_EQ(v.shown(std::string("Canvas/") + kGarage + "MessageText"), !c.buys) << "the refusal message";
            EXPECT_EQ(v.shown(std::string("Canvas/") + kGarage + "PlayBtn"), c.buys);
            EXPECT_EQ(v.text(std::string(kGarage) + "PriceText"), c.buys ? "" : std::to_string(price) + "$");
            if (!c.buys) {
                // Comes to 186 frames at 1/60 s, just past the three seconds the message stays up.
                v.seconds(3.1);
                EXPECT_FALSE(v.shown(std::string("Canvas/") + kGarage + "MessageText")) << "gone after three seconds";
            }
            // Must succeed before the block closes, since the restarted visit reads the purchase
            // or the refusal back from this file.
            ASSERT_TRUE(v.world.store().flush());
        }
        MENU_VISIT(restarted, [&](engine::Store&) {}, file);
        open_garage_on(restarted, c.slot);
        EXPECT_EQ(restarted.shown(std::string("Canvas/") + kGarage + "PlayBtn"), c.buys) << "after a restart";
        EXPECT_EQ(restarted.shown(std::string("Canvas/") + kGarage + "LockImage"), !c.buys);
    }
    std::filesystem::remove_all(dir);
}

TEST(Garage, SlotZeroIsAlwaysOwnedWhateverIsStored) {
    // OliveTruck is slot 0's key, and the stored 0 would mean "not bought" for another slot.
    MENU_VISIT(v, [](engine::Store& s) { s.set_int("OliveTruck", 0); });
    open_garage_on(v, 0);
    EXPECT_EQ(v.text(std::string(kGarage) + "PriceText"), "");
    EXPECT_FALSE(v.shown(std::string("Canvas/") + kGarage + "LockImage"));
    EXPECT_TRUE(v.shown(std::string("Canvas/") + kGarage + "PlayBtn"));
}

TEST(Garage, BrowsingWrapsAroundShowsOneTruckAndMovesTheGlow) {
    MENU_VISIT(v);
    open_garage_on(v, 0);
    EXPECT_EQ(v.truck_on_show(), "OliveTruck");
    // The walk starts on slot 0, so the first PreviousBtn wraps back to 3 and the following
    // NextBtn wraps forward to 0. The last two steps are plain moves without a wrap.
    const struct {
        const char* arrow;
        int slot;
        const char* truck;
    } steps[] = {{"PreviousBtn", 3, "HaulerTruck"}, {"NextBtn", 0, "OliveTruck"}, {"NextBtn", 1, "DesertTruck"},
                 {"PreviousBtn", 0, "OliveTruck"}};
    int from = 0;
    for (const auto& s : steps) {
        ASSERT_TRUE(v.tap(std::string(kGarage) + s.arrow));
        EXPECT_EQ(v.menu().current_slot(), s.slot) << s.arrow;
        // Checks the slot left by this tap: 0 after the first step, 3 after the second.
        EXPECT_EQ(v.menu().previous_slot(), from);
        EXPECT_EQ(v.truck_on_show(), s.truck);
        for (int i = 0; i < 4; ++i) {
            engine::Image* thumb = v.menu().trucksImages[static_cast<std::size_t>(i)].get();
            // Sprite and animator must agree on all four thumbnails, which also catches a glow
            // left behind on the previous slot.
            const bool lit = i == s.slot;
            EXPECT_EQ(thumb->sprite, lit ? "truck_thumb_glow" : "truck_thumb") << "thumbnail " << i;
            EXPECT_EQ(thumb->game_object().get_component<engine::Animator>()->enabled(), lit) << "thumbnail " << i;
        }
        from = s.slot;
    }
    // A tap on the thumbnail on show changes nothing; another's jumps there without a browse step.
    v.menu().ButtonChange(0);
    EXPECT_EQ(v.truck_on_show(), "OliveTruck");
    ASSERT_TRUE(v.tap(std::string(kGarage) + "Thumbnails/Thumb2"));
    EXPECT_EQ(v.truck_on_show(), "RangerTruck");
    // The last arrow step went from 1 to 0. Had the thumbnail counted as a step, this would now be
    // 0.
    EXPECT_EQ(v.menu().previous_slot(), 1) << "a thumbnail does not count as browsing";
    // Back to the main menu and in again: slot 0 whatever was on show.
    ASSERT_TRUE(v.tap(std::string(kGarage) + "BackBtn"));
    // truck_on_show also returns "" when several trucks are active, so the check on the garage
    // object below backs this one up.
    EXPECT_EQ(v.truck_on_show(), "");
    EXPECT_FALSE(v.shown("garage"));
    ASSERT_TRUE(v.tap("mainMenuPanel/GarageBtn"));
    EXPECT_EQ(v.truck_on_show(), "OliveTruck");
}

TEST(Garage, TheInfoCardShowsItsTruckFollowsBrowsingAndClosesWithItsClip) {
    MENU_VISIT(v);
    // Slot 3 is the last one, so the NextBtn tap further down wraps to slot 0 and the second set
    // of figures belongs to that truck.
    open_garage_on(v, 3);
    ASSERT_TRUE(v.tap(std::string(kGarage) + "InfoBtn"));
    const std::string card = std::string(kGarage) + "truckInfoPanel/BG/";
    EXPECT_TRUE(v.shown(std::string("Canvas/") + kGarage + "truckInfoPanel"));
    EXPECT_EQ(v.text(card + "Speed"), "65 %");
    EXPECT_EQ(v.text(card + "Acceleration"), "70 %");
    EXPECT_EQ(v.text(card + "Handling"), "40 %");
    EXPECT_FALSE(v.clickable(std::string(kGarage) + "InfoBtn")) << "no second card while one is up";
    ASSERT_TRUE(v.tap(std::string(kGarage) + "NextBtn"));
    EXPECT_EQ(v.text(card + "Speed"), "80 %") << "browsing refreshes the open card";
    EXPECT_EQ(v.text(card + "Handling"), "70 %");
    engine::Animator* bg = v.menu().bGImg->game_object().get_component<engine::Animator>();
    // tap runs no frames itself, so this is the first time that passes since the card was opened.
    v.seconds(3.1);
    EXPECT_TRUE(bg->get_bool("x"));
    EXPECT_EQ(bg->current_state_name(), "Close");
    EXPECT_TRUE(v.shown(std::string("Canvas/") + kGarage + "truckInfoPanel")) << "still closing";
    // Asserted rather than expected because the next line indexes clip 1, whose length is how long
    // the closing takes.
    ASSERT_EQ(bg->clips().size(), 2u);
    // The extra 0.05 s is three frames, room for the panel to be hidden after the clip ends.
    v.seconds(bg->clips()[1].length + 0.05);
    EXPECT_FALSE(v.shown(std::string("Canvas/") + kGarage + "truckInfoPanel"));
    EXPECT_TRUE(v.clickable(std::string(kGarage) + "InfoBtn"));
    ASSERT_TRUE(v.tap(std::string(kGarage) + "InfoBtn"));
    EXPECT_EQ(bg->current_state_name(), "Open") << "the card opens again from its entry state";
    EXPECT_FALSE(bg->get_bool("x"));
}

}  // namespace
}  // namespace convoy_test
