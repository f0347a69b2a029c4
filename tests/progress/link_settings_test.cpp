// The links file: the real one gives every link the game opens, each one the link policy lets
// through; a broken file says where it is broken.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/host.h"
#include "game/progress/link_settings.h"

namespace {

// Reads links two ways, with LinkSettings::load from an assets directory and with
// LinkSettings::parse from text, and takes them back out by name with get. The first test holds
// four named links to being present and accepted by engine::link_allowed. The second feeds in
// broken text and checks both the message and that the links read earlier survive.
TEST(LinkSettings, TheShippedFileGivesEveryLinkAndThePolicyAllowsThem) {
    LinkSettings links;
    engine::Status s = LinkSettings::load(CONVOY_ASSETS_DIR, links);
    ASSERT_TRUE(s.is_ok()) << s.message();
    for (std::string_view name : {LinkSettings::kStorePage, LinkSettings::kDeveloperPage, LinkSettings::kPrivacyPolicy,
                                  LinkSettings::kRateUs}) {
        EXPECT_FALSE(links.get(name).empty()) << name;
        EXPECT_TRUE(engine::link_allowed(links.get(name))) << name << ": " << links.get(name);
    }
}

TEST(LinkSettings, ABrokenFileNamesThePlaceAndKeepsNothingOfIt) {
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {R"(["https://a.example"])", "links.json: /: expected an object"},
        {R"({"storePage": 7})", "links.json: /storePage: expected a string"},
        {R"({"storePag": "https://a.example"})", "links.json: /storePag: unknown link"},
        {R"({"storePage": )", "links.json: line 1"},
    };
    for (const auto& c : cases) {
        LinkSettings links;
        // A link is read in first so that the failing parse has something to lose; with an empty
        // object the last check could not tell kept links from cleared ones.
        ASSERT_TRUE(LinkSettings::parse(R"({"rateUs": "https://kept.example"})", "links.json", links).is_ok());
        engine::Status s = LinkSettings::parse(c.text, "links.json", links);
        ASSERT_FALSE(s.is_ok()) << c.text;
        EXPECT_NE(s.message().find(c.fragment), std::string::npos) << s.message();
        EXPECT_EQ(links.get(LinkSettings::kRateUs), "https://kept.example") << "a failed read leaves the links as they were";
    }
    LinkSettings none;
    EXPECT_FALSE(LinkSettings::load("/nonexistent-assets", none).is_ok());
}

}  // namespace
