// The seeded random source, input edges and the link policy.
#include <gtest/gtest.h>

#include "engine/core/host.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace convoy_test {
namespace {

TEST(Random, IntegerRangeExcludesHiAndGivesLoForEmptyRanges) {
    engine::Random r(42);
    // {3, 3} and {5, 2} hold no value at all and give lo; {3, 4} and {-1, 0} hold exactly one,
    // which is lo as well.
    for (auto [lo, hi] : {std::pair{3, 3}, {3, 4}, {5, 2}, {-1, 0}}) EXPECT_EQ(r.range(lo, hi), lo);
    bool seen[4] = {};
    for (int i = 0; i < 1000; ++i) {
        const int v = r.range(0, 4);
        // These two stop the test on failure, because v is used as an index right after.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen[v] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    // Equal seeds must give equal sequences, which replays and seeded tests rest on.
    engine::Random a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(Input, APressBetweenFramesIsDownForOneFrameAndHeldUntilReleased) {
    engine::World w;
    engine::Input& in = w.input();
    in.set_button("Fire", true);
    EXPECT_FALSE(in.button_down("Fire"));  // not until the next frame
    w.frame(1.0 / 60);
    EXPECT_TRUE(in.button_down("Fire"));
    EXPECT_TRUE(in.button("Fire"));
    w.frame(1.0 / 60);
    EXPECT_FALSE(in.button_down("Fire"));
    EXPECT_TRUE(in.button("Fire"));
    // A release waits for the next frame just as a press does.
    in.set_button("Fire", false);
    w.frame(1.0 / 60);
    EXPECT_TRUE(in.button_up("Fire"));
    EXPECT_FALSE(in.button("Fire"));
    in.set_axis("Horizontal", -0.5);
    // An axis reads back at once, without a frame in between; one that was never set reads 0.
    EXPECT_EQ(in.axis("Horizontal"), -0.5);
    EXPECT_EQ(in.axis("Vertical"), 0);
}

// Stands in for the platform and keeps each link that gets through.
class RecordingHost final : public engine::Host {
public:
    void open_link(const std::string& url) override { links.push_back(url); }
    std::vector<std::string> links;
};

TEST(Links, OnlyHttpsAndStoreLinksReachThePlatform) {
    engine::World w;
    RecordingHost host;
    w.set_host(&host);
    // The scheme is matched without regard to case.
    for (const char* ok : {"https://example.org/privacy", "market://details?id=com.example.game",
                           "HTTPS://EXAMPLE.ORG"}) {
        EXPECT_TRUE(w.open_link(ok)) << ok;
    }
    for (const char* bad : {"http://example.org", "file:///etc/passwd", "javascript:alert(1)", "https://",
                            "https://x.org/a b", "https://x.org/\n--flag", "", "intent://x"}) {
        EXPECT_FALSE(w.open_link(bad)) << bad;
    }
    // The three accepted links alone arrived; a refused one must not reach the host even though
    // open_link returned false.
    EXPECT_EQ(host.links.size(), 3u);
    EXPECT_TRUE(w.log().contains("refused link: file:///etc/passwd"));
}

}  // namespace
}  // namespace convoy_test
