// Native ads bound to the native-ad panel prefab: the parts, the star child, the colliders, the
// registration failures, several panels, the loader's reloads, and the self-loading variant.
#include "ad_world.h"
#include "app/platform_system.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ads_sdk/admob.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/ads/hide_show_native.h"
#include "game/ads/native_ad_loader.h"
#include "game/ads/native_ad_show.h"
#include "game/ads/native_ads_method.h"

namespace convoy_test {
namespace {

using engine::GameObject;

// Neither panel is switched off and PanelA is listed first; the first test relies on this when it
// expects PanelA to take the ad and PanelB to stay empty.
const char* kPanels = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"prefab": "native_ad_panel", "name": "PanelA"}, {"prefab": "native_ad_panel", "name": "PanelB"}]})";

// Each text differs from the others, so a part bound to the wrong field fails its comparison.
// Tests that need a variation copy this ad and change one field.
engine::AdCreative full_ad() {
    engine::AdCreative c;
    c.headline = "Heavy hauler";
    c.body = "Six axles";
    c.call_to_action = "Open garage";
    c.advertiser = "Convoy garage";
    c.price = "Free";
    c.store = "Store";
    // A half rating checks the choice of star child: 4.5 must show Stars4, while the log still
    // prints 4.5.
    c.star_rating = 4.5;
    c.icon = "truck_2";
    c.image = "truck_2_big";
    c.ad_choices = "ad_choices";
    c.link = "market://details?id=com.convoy.trucks";
    return c;
}

// The constructor silences AdMob before it runs a frame, so the network's own answers do not mix
// with the ads a test hands over through deliver. A test that wants the network to answer sets
// another mode itself.
struct Panels : AdWorld {
    Panels() : AdWorld(kPanels) {
        ads().set_mode(engine::AdNetwork::AdMob, engine::FillMode::Silent);
        frames(1);
    }
    // The name must exist under the canvas, because the result is dereferenced unchecked. Tests
    // also use this to reach a panel they have switched off.
    GameObject& panel(const char* name) { return *world.find("Canvas")->find_child(name); }
    GameObject& part(const char* name, const char* path) { return *panel(name).find_child(path); }
    std::string text(const char* name, const char* path) { return part(name, path).get_component<engine::Text>()->text; }
    // Counts the colliders instead of testing for one, because each bound ad adds its own:
    // BigImage has 1 after the first ad and 2 after the second. The cast gives null for other
    // component types, which adds 0.
    std::size_t colliders(const char* name, const char* path) {
        std::size_t n = 0;
        for (const auto& c : part(name, path).components()) n += dynamic_cast<engine::BoxCollider*>(c.get()) != nullptr;
        return n;
    }
    // Takes the place of a network answer by filling the loader's two fields directly. Nothing is
    // bound yet: a panel picks the ad up during a frame, so callers run one before they check
    // anything.
    void deliver(const engine::AdCreative& c) {
        NativeAdLoader::Instance->nativeAd = std::make_shared<engine::admob::UnifiedNativeAd>(world, c);
        NativeAdLoader::Instance->unifiedNativeAdLoaded = true;
    }
};

TEST(NativeAds, TheFirstActivePanelBindsEveryPart) {
    Panels p;
    ASSERT_TRUE(p.status()) << p.status().message();
    p.deliver(full_ad());
    p.frames(1);
    // The lowered flag means the ad has been taken. If it stayed up, a later frame could bind the
    // same ad again and the exact counts below would no longer hold.
    EXPECT_FALSE(NativeAdLoader::Instance->unifiedNativeAdLoaded);
    EXPECT_EQ(p.text("PanelA", "Headline"), "Heavy hauler");
    EXPECT_EQ(p.text("PanelA", "Store"), "Store");
    EXPECT_EQ(p.text("PanelA", "CallToAction/Text"), "Open garage");
    EXPECT_EQ(p.part("PanelA", "Icon").get_component<engine::RawImage>()->texture, "truck_2");
    EXPECT_EQ(p.part("PanelA", "BigImage").get_component<engine::RawImage>()->texture, "truck_2_big");
    EXPECT_EQ(p.part("PanelA", "AdChoices").get_component<engine::RawImage>()->texture, "ad_choices");
    EXPECT_FALSE(p.part("PanelA", "Body").active_self()) << "a rated ad hides its body";
    EXPECT_TRUE(p.part("PanelA", "StarRating/Stars4").active_self());
    EXPECT_EQ(p.text("PanelB", "Headline"), "") << "only the first panel takes the ad";
    EXPECT_EQ(p.colliders("PanelA", "BigImage"), 1u);
    // The collider goes on the label inside the button, not on CallToAction itself, and the
    // headline gets none.
    EXPECT_EQ(p.colliders("PanelA", "CallToAction/Text"), 1u);
    EXPECT_EQ(p.colliders("PanelA", "Headline"), 0u);
    // The strings must match the log letter for letter, including "Advitiser"; a count of 1 also
    // shows that the ad was bound in a single pass.
    for (const char* line : {"Headline is Heavy hauler", "Advitiser Text is Convoy garage", "GetBodyText is Six axles",
                             "GetCallToActionText is Open garage", "GetPrice is Free", "GetStarRating is 4.5", "GetStore is Store"}) {
        EXPECT_EQ(p.count(line), 1u) << line;
    }
    // Keep the spelling the panel logs: with any other, this count would be 0 even if a
    // registration had failed.
    EXPECT_EQ(p.count("Unsuccessfull"), 0u);
    // Tapping the call to action opens the ad's link through the link policy.
    ASSERT_TRUE(p.part("PanelA", "CallToAction").get_component<engine::Button>()->click());
    EXPECT_EQ(p.world.system<app::PlatformSystem>()->platform().opened_links(),
              std::vector<std::string>{"market://details?id=com.convoy.trucks"});
    // A second ad: another collider each, the earlier star child stays shown beside the new one.
    engine::AdCreative second = full_ad();
    // 2.5 selects Stars2, a different child from the first ad's Stars4, so both can be checked
    // side by side.
    second.star_rating = 2.5;
    p.deliver(second);
    p.frames(1);
    EXPECT_EQ(p.colliders("PanelA", "BigImage"), 2u);
    EXPECT_TRUE(p.part("PanelA", "StarRating/Stars2").active_self());
    EXPECT_TRUE(p.part("PanelA", "StarRating/Stars4").active_self());
}

TEST(NativeAds, MissingPartsLeaveTheirObjectsAndNoRatingShowsTheBody) {
    Panels p;
    p.deliver(full_ad());
    p.frames(1);
    // Only the rating is set, to -1, which the panel treats as no rating; the texts and images
    // keep the creative's defaults.
    engine::AdCreative bare;
    bare.star_rating = -1;
    p.deliver(bare);
    p.frames(1);
    // A missing headline does not clear the old one, so the text of the first ad remains.
    EXPECT_EQ(p.text("PanelA", "Headline"), "Heavy hauler");
    // Without an image no collider is added, so the count stays at 1 instead of rising to 2 as it
    // does for a second full ad.
    EXPECT_EQ(p.colliders("PanelA", "BigImage"), 1u);
    EXPECT_FALSE(p.part("PanelA", "StarRating").active_self());
    EXPECT_FALSE(p.part("PanelA", "Store").active_self());
    EXPECT_TRUE(p.part("PanelA", "Body").active_self());
    // Counting the bare prefix finds one line per delivery, so the headline is logged even when
    // the ad has none.
    EXPECT_EQ(p.count("Headline is "), 2u);
    EXPECT_EQ(p.count("GetStarRating is -1"), 1u);
    // A later rated ad does not bring the rating or the store back.
    p.deliver(full_ad());
    p.frames(1);
    // Body is switched both ways according to the rating, but StarRating and Store are only ever
    // switched off here, so one bare ad affects the ads that follow it.
    EXPECT_FALSE(p.part("PanelA", "StarRating").active_self());
    EXPECT_FALSE(p.part("PanelA", "Store").active_self());
    EXPECT_FALSE(p.part("PanelA", "Body").active_self());
}

TEST(NativeAds, APanelWithoutItsObjectsLogsEachFailedRegistration) {
    AdWorld w(R"({"name": "Empty", "components": [{"type": "NativeAdShow"}]})");
    w.ads().set_mode(engine::AdNetwork::AdMob, engine::FillMode::Silent);
    w.frames(1);
    // The same handover as Panels::deliver, written out because this test builds its own scene
    // with a lone NativeAdShow.
    NativeAdLoader::Instance->nativeAd = std::make_shared<engine::admob::UnifiedNativeAd>(w.world, full_ad());
    NativeAdLoader::Instance->unifiedNativeAdLoaded = true;
    w.frames(1);
    for (const char* line : {"RegisterAdChoicesLogoGameObject Unsuccessfull", "RegisterIconImageGameObject Unsuccessfull",
                             "RegisterHeadlineTextGameObject Unsuccessfull", "RegisterStoreGameObject Unsuccessfull",
                             "RegisterBodyTextGameObject Unsuccessfull", "RegisterCallToActionGameObject Unsuccessfull"}) {
        EXPECT_EQ(w.count(line), 1u) << line;
    }
}

TEST(NativeAds, AnAdWaitsForAPanelAndHidingOneAsksForTheNext) {
    Panels p;
    p.ads().set_mode(engine::AdNetwork::AdMob, engine::FillMode::Fill);
    p.panel("PanelA").set_active(false);
    p.panel("PanelB").set_active(false);
    p.seconds(2);
    // Each hidden panel asked for an ad; the loader answers its latest request.
    EXPECT_EQ(p.count("Unified Native Ad Loaded"), 1u);
    EXPECT_TRUE(NativeAdLoader::Instance->unifiedNativeAdLoaded);
    p.seconds(1);
    EXPECT_TRUE(NativeAdLoader::Instance->unifiedNativeAdLoaded) << "waits for a panel";
    p.panel("PanelB").set_active(true);
    // This ad comes from the network's stock and not from full_ad, so the headline is only
    // required to be non-empty.
    p.frames(2);
    EXPECT_FALSE(NativeAdLoader::Instance->unifiedNativeAdLoaded);
    EXPECT_NE(p.text("PanelB", "Headline"), "");
}

TEST(NativeAds, WithoutFillTheLoaderAsksAgainAfterEveryFailure) {
    Panels p;
    p.ads().set_mode(engine::AdNetwork::AdMob, engine::FillMode::Fail);
    NativeAdLoader::Instance->RequestNativeAd();
    p.seconds(10);
    // One request starts the chain. Six failures in ten seconds allow about 1.7 seconds for each
    // round on average; the check is a lower bound because the latency varies.
    EXPECT_GE(p.count("Native ad failed to load: No fill"), 6u);
}

TEST(NativeAds, TheSelfLoadingPanelDrivesItsButtons) {
    // The panel and both buttons start inactive, so whatever becomes active later was switched on
    // by the components under test. Method is wired to the headline, body and big image only.
    AdWorld w(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"prefab": "native_ad_panel", "name": "Panel", "active": false},
        {"name": "ShowBtn", "active": false}, {"name": "HideBtn", "active": false},
        {"name": "Method", "components": [{"type": "NativeAdsMethod", "nativeAdMainObject": "Canvas/Panel",
          "showNativeAds": "Canvas/ShowBtn", "hideNativeAds": "Canvas/HideBtn", "headlines": "Canvas/Panel/Headline",
          "bodyText": "Canvas/Panel/Body", "bigImage": "Canvas/Panel/BigImage"}]},
        {"name": "Toggle", "components": [{"type": "hideShowNative", "nativeadObject": "Canvas/Panel"}]}]})", false);
    ASSERT_TRUE(w.status()) << w.status().message();
    w.networks(engine::FillMode::Fail, engine::FillMode::Fail, engine::FillMode::Fail);
    w.seconds(3);
    // The test has made no request yet, so this failure answers one the component made by itself.
    // Three seconds leave time for a second failure, which must not come.
    EXPECT_EQ(w.count("Native ad failed to load: No fill"), 1u) << "no retry";
    auto* method = w.world.find("Canvas/Method")->get_component<NativeAdsMethod>();
    GameObject* show = w.world.find("Canvas")->find_child("ShowBtn");
    GameObject* hide = w.world.find("Canvas")->find_child("HideBtn");
    GameObject* panel = w.world.find("Canvas")->find_child("Panel");
    EXPECT_FALSE(show->active_self());
    w.ads().set_mode(engine::AdNetwork::AdMob, engine::FillMode::Fill);
    // With no retry after a failure, changing the mode alone would bring nothing; the request has
    // to be made again.
    method->RequestNativeAd();
    w.seconds(2);
    EXPECT_TRUE(show->active_self());
    // The panel is still inactive at this point, so binding does not depend on its being shown.
    // The count of 1 after two seconds also rules out binding again in each frame.
    EXPECT_EQ(w.count("Headline is "), 1u) << "bound in the first frame after loading";
    // Unlike the panels fed by the loader, this variant does put a collider on the headline.
    EXPECT_EQ(panel->find_child("Headline")->components().size(), 3u) << "RectTransform, Text and a collider";
    method->ShowNativeADs();
    EXPECT_TRUE(panel->active_self() && hide->active_self());
    EXPECT_FALSE(show->active_self());
    method->HideNativeAds();
    // Hiding does not bring the show button straight back. No request is made here by the test, so
    // its return two seconds later shows that HideNativeAds asked for the next ad.
    EXPECT_FALSE(panel->active_self() || hide->active_self() || show->active_self());
    w.seconds(2);
    EXPECT_TRUE(show->active_self()) << "the show button returns with the next ad";
    auto* toggle = w.world.find("Canvas/Toggle")->get_component<hideShowNative>();
    toggle->show();
    EXPECT_TRUE(panel->active_self());
    toggle->Hide();
    EXPECT_FALSE(panel->active_self());
}

}  // namespace
}  // namespace convoy_test
