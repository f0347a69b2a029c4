// The simulated networks: answers after the latency, at the start of a frame, by fill rate and seed
// or as forced; ads on screen until the player may close them; taps open links by the link policy.
#include <fstream>
#include <vector>

#include "ad_world.h"
#include "engine/ads_sdk/admob.h"
#include "app/platform_system.h"
#include "engine/platform/platform.h"

namespace convoy_test {
namespace {

using engine::AdNetwork;
using engine::FillMode;

// A time of -1 means that no answer came. Real answers are stamped after the clock has advanced at
// least one frame, so testing for at >= 0 tells the two apart.
struct Answer {
    double at = -1;
    bool filled = false;
    std::string failure;
};

// Twenty AdMob requests made at once; what came back and when (real seconds).
std::vector<Answer> answers(AdWorld& w, FillMode mode) {
    w.ads().set_mode(AdNetwork::AdMob, mode);
    auto owner = std::make_shared<int>(0);
    // The callbacks keep references to these elements and to now, so the vector gets its full size
    // at once and must not grow while requests are pending. The owner lives until the function
    // returns, which keeps the requests wanted throughout the loop.
    std::vector<Answer> got(20);
    double now = 0;
    for (Answer& a : got) {
        w.ads().request(AdNetwork::AdMob, owner, [&a, &now](const engine::AdCreative* c, const std::string& failure) {
            a.at = now;
            a.filled = c != nullptr;
            a.failure = failure;
        });
    }
    for (int i = 0; i < 100; ++i) {
        // The clock moves before the frame runs, so an answer delivered in the first frame is
        // stamped kFrame and not 0.
        now += AdWorld::kFrame;
        w.frames(1);
    }
    return got;
}

TEST(AdNetworks, AnswersComeAfterTheLatencyByFillRateAndSeed) {
    // Two separate worlds with the same default seed and the same requests; any hidden state
    // shared between them would make the runs differ.
    AdWorld a(""), b("");
    const std::vector<Answer> first = answers(a, FillMode::Inventory), second = answers(b, FillMode::Inventory);
    const engine::NetworkStock& stock = a.ads().stock(AdNetwork::AdMob);
    int filled = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_GE(first[i].at, stock.latency_min - 1e-9);
        // Answers are delivered at the start of a frame, so one can be late by up to a frame. With
        // frames of 0.1, an answer due at 0.34 would be heard at 0.4. The 1e-9 above only absorbs
        // rounding in the summed clock.
        EXPECT_LE(first[i].at, stock.latency_max + AdWorld::kFrame);
        EXPECT_EQ(first[i].at, second[i].at) << "the same seed gives the same run";
        EXPECT_EQ(first[i].filled, second[i].filled);
        if (!first[i].filled) {
            EXPECT_EQ(first[i].failure, stock.failure_message);
        }
        filled += first[i].filled;
    }
    // More than half of the twenty must be filled. The seed fixes the outcome, so this does not
    // vary from run to run.
    EXPECT_GT(filled, 10);
}

TEST(AdNetworks, AScriptMakesANetworkFillFailOrStaySilent) {
    for (FillMode mode : {FillMode::Fill, FillMode::Fail, FillMode::Silent}) {
        // A fresh world for each mode keeps the requests of one mode from being answered in the
        // next.
        AdWorld w("");
        for (const Answer& a : answers(w, mode)) {
            EXPECT_EQ(a.at >= 0, mode != FillMode::Silent);
            EXPECT_EQ(a.filled, mode == FillMode::Fill);
        }
    }
}

TEST(AdNetworks, NothingArrivesInsideTheCallThatAsked) {
    AdWorld w("");
    w.ads().set_mode(AdNetwork::AdMob, FillMode::Fill);
    auto owner = std::make_shared<int>(0);
    bool answered = false;
    // Even a delay of 0 waits for the next frame, so the caller can finish its own work before the
    // answer runs.
    w.ads().post(owner, 0, [&] { answered = true; });
    EXPECT_FALSE(answered);
    w.frames(1);
    EXPECT_TRUE(answered);
    // An owner that has gone hears nothing.
    answered = false;
    w.ads().post(owner, 0, [&] { answered = true; });
    // This drops the only reference the test holds. If post kept the owner alive, the callback
    // would still run and the last check would fail.
    owner.reset();
    w.frames(1);
    EXPECT_FALSE(answered);
}

TEST(AdNetworks, AFullScreenAdClosesOnlyAfterItsCountdownAndATapOpensItsLink) {
    AdWorld w("");
    w.ads().set_mode(AdNetwork::AdMob, FillMode::Fill);
    engine::admob::InterstitialAd ad(w.world, "ca-app-pub-3940256099942544/1033173712");
    int closed = 0, left = 0;
    ad.on_closed = [&] { ++closed; };
    ad.on_leaving_application = [&] { ++left; };
    ad.load_ad(engine::admob::AdRequest{});
    w.seconds(2);
    ASSERT_TRUE(ad.is_loaded());
    ad.show();
    const int id = w.full_screen()->id;
    EXPECT_FALSE(w.ads().close(id));
    EXPECT_NE(w.full_screen()->describe().find("close in 3s"), std::string::npos) << w.full_screen()->describe();
    // A tap does not close the ad: the same id is still there to be closed further down. The
    // leaving event, like the closed event, is heard in the next frame.
    ASSERT_TRUE(w.ads().click(id));
    w.frames(1);
    EXPECT_EQ(left, 1);
    const auto& links = w.world.system<app::PlatformSystem>()->platform().opened_links();
    ASSERT_EQ(links.size(), 1u);
    // Searching from position 0 makes this a test of the prefix; the rest of the link depends on
    // which creative the network picked.
    EXPECT_EQ(links.front().rfind("market://details?id=com.convoy.", 0), 0u) << links.front();
    EXPECT_FALSE(ad.is_loaded()) << "an interstitial shows once";
    w.seconds(3);
    EXPECT_TRUE(w.ads().close(id));
    w.frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(w.full_screen(), nullptr);
}

TEST(AdNetworks, AUnitOutsideTheNetworksFormFailsToLoad) {
    AdWorld w("");
    // With Fill forced, a failure can only come from the unit's form and not from an empty stock.
    w.ads().set_mode(AdNetwork::AdMob, FillMode::Fill);
    engine::admob::InterstitialAd ad(w.world, "my-interstitial");
    std::string failure;
    ad.on_failed_to_load = [&](const std::string& m) { failure = m; };
    ad.load_ad(engine::admob::AdRequest{});
    w.seconds(2);
    EXPECT_EQ(failure, "Invalid ad unit ID");
    EXPECT_TRUE(engine::admob::well_formed("ca-app-pub-3940256099942544~3347511713", '~'));
    EXPECT_FALSE(engine::admob::well_formed("ca-app-pub-3940256099942544/3347511713", '~'));
}

TEST(AdInventory, ABadFileNamesThePlace) {
    const std::string file = ::testing::TempDir() + "bad_inventory.json";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // load reads it. The message must give the file and the path of the value, here a fill rate of
    // 2.
    std::ofstream(file) << R"({"admob": {"fill_rate": 2, "creatives": [{}]}, "audience": {}, "video": {}})";
    engine::AdInventory inventory;
    const engine::Status s = engine::AdInventory::load(file, inventory);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find(file + ": /admob/fill_rate"), std::string::npos) << s.message();
    EXPECT_FALSE(engine::AdInventory::load(::testing::TempDir() + "missing.json", inventory));
}

}  // namespace
}  // namespace convoy_test
