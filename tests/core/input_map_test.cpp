// InputMap: named buttons and axes worked out from pad buttons, pad axes and keys; what it writes
// only when its sources change; the faults of a settings file; and the shipped flight settings,
// which give every control of the aircraft both a pad and a keyboard source.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/core/input_map.h"

namespace {

using engine::InputMap;

// A parse fault is recorded without stopping the test, and the returned map is then null, as the
// faulty file test below checks.
std::unique_ptr<InputMap> parse_ok(const std::string& text) {
    std::unique_ptr<InputMap> map;
    engine::Status s = InputMap::parse(text, "input.json", map);
    EXPECT_TRUE(s) << s.message();
    return map;
}

// Pitch has a stick and keys both ways. Gear has no stick and only negative sources, so it can
// rest at 0 or go to -1.
constexpr const char* kSettings = R"({
  "buttons": {"fire": {"pad": ["Pad X"], "keys": ["X", "Space"]}},
  "axes": {
    "Pitch": {"pad": "Pad LeftY", "invert": true, "deadZone": 0.2, "negative": ["Down"], "positive": ["Up"]},
    "Gear": {"padNegative": ["Pad DpadDown"], "negative": ["G"]}
  }
})";

class InputMapTest : public testing::Test {
protected:
    void SetUp() override { map = parse_ok(kSettings); }
    // What the next frame reads once the map has seen this frame's devices.
    void step() {
        // The map writes its names into the same Input that holds the devices, and only then does
        // the frame turn over. A check after step() therefore sees the device changes made before
        // it, with button_down and button_up true for that one frame.
        map->apply(input);
        input.begin_frame(++frame);
    }

    std::unique_ptr<InputMap> map;
    engine::Input input;
    std::uint64_t frame = 1;
};

TEST_F(InputMapTest, AButtonIsHeldWhileAnyOfItsPadButtonsOrKeysIs) {
    step();
    EXPECT_FALSE(input.button("fire"));
    input.set_key("Space", true);
    step();
    EXPECT_TRUE(input.button_down("fire"));
    input.set_button("Pad X", true);
    // The pad button takes over in the same step as the key lets go. The name stays held
    // throughout, so there is no second button_down and no button_up.
    input.set_key("Space", false);
    step();
    EXPECT_TRUE(input.button("fire"));
    EXPECT_FALSE(input.button_down("fire"));
    input.set_button("Pad X", false);
    step();
    EXPECT_FALSE(input.button("fire"));
    EXPECT_TRUE(input.button_up("fire"));
}

TEST_F(InputMapTest, AnAxisReadsItsKeysOrPadButtonsAsWholeStepsAndItsStickPastTheDeadZone) {
    struct Case {
        const char* what;
        const char* axis;
        double stick;
        const char* key;
        const char* pad_button;
        double expected;
    };
    // Past the dead zone the stick is rescaled to start from 0: -0.6 inverted is 0.6, and (0.6 -
    // 0.2) / (1 - 0.2) = 0.5. In the row where a key beats the stick, the stick alone would read
    // +1, so the expected -1 can only come from the key.
    const Case cases[] = {
        {"at rest", "Pitch", 0, nullptr, nullptr, 0},
        {"stick inside the dead zone", "Pitch", -0.15, nullptr, nullptr, 0},
        {"stick pushed up, read the other way", "Pitch", -0.6, nullptr, nullptr, 0.5},
        {"stick full down", "Pitch", 1, nullptr, nullptr, -1},
        {"a key beats the stick", "Pitch", -1, "Down", nullptr, -1},
        {"a key", "Gear", 0, "G", nullptr, -1},
        {"a pad button", "Gear", 0, nullptr, "Pad DpadDown", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.set_axis("Pad LeftY", c.stick);
        if (c.key) input.set_key(c.key, true);
        if (c.pad_button) input.set_button(c.pad_button, true);
        step();
        EXPECT_NEAR(input.axis(c.axis), c.expected, 1e-12);
        // Everything is let go and stepped once more so that the next case starts from rest and
        // sees its own change of sources.
        if (c.key) input.set_key(c.key, false);
        if (c.pad_button) input.set_button(c.pad_button, false);
        input.set_axis("Pad LeftY", 0);
        step();
    }
    // The stick is at rest here, so the 0 comes from -1 and +1 added together.
    input.set_key("Up", true);
    input.set_key("Down", true);
    step();
    EXPECT_EQ(input.axis("Pitch"), 0) << "both ways at once cancel out";
}

// A script that sets a name keeps it while the name's own sources rest.
TEST_F(InputMapTest, ANameSetAnotherWayKeepsItsValueUntilItsSourcesMove) {
    // The map sees its sources at rest once before the script sets the names.
    step();
    input.set_button("fire", true);
    input.set_axis("Gear", -1);
    // Several steps, because a map that wrote its resting values on each apply would clear both
    // names.
    for (int i = 0; i < 5; ++i) step();
    EXPECT_TRUE(input.button("fire"));
    EXPECT_EQ(input.axis("Gear"), -1);
    input.set_key("X", true);
    step();
    // The release is a change of the button's sources, so the map writes false over the value the
    // script had set.
    input.set_key("X", false);
    step();
    EXPECT_FALSE(input.button("fire"));
}

TEST(InputMapFile, AFaultyFileNamesThePlaceAndTheFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Faults are placed by their path in the JSON, with list items counted from 0: /keys/1 is the
    // 3 after "X". Text that does not parse has no path and gets a line number instead. A dead
    // zone of 1 is refused because it leaves no stick travel to rescale. Misspelt entries such as
    // "pads" are faults too, so they cannot silently leave a control without a source.
    const Case cases[] = {
        {"[1]", "input.json: /: expected an object with \"buttons\" and \"axes\""},
        {R"({"keys": {}})", "input.json: /keys: unknown entry"},
        {R"({"buttons": []})", "input.json: /buttons: expected an object of names"},
        {R"({"buttons": {"fire": {"keys": "X"}}})", "input.json: /buttons/fire/keys: expected a list of names"},
        {R"({"buttons": {"fire": {"keys": ["X", 3]}}})", "input.json: /buttons/fire/keys/1: expected a name"},
        {R"({"buttons": {"fire": {"pads": ["Pad X"]}}})", "input.json: /buttons/fire/pads: unknown entry"},
        {R"({"axes": {"Roll": {"pad": 2}}})", "input.json: /axes/Roll/pad: expected a pad axis name"},
        {R"({"axes": {"Roll": {"deadZone": 1}}})", "input.json: /axes/Roll/deadZone: expected a number from 0 up to 1"},
        {R"({"axes": {"Roll": {"invert": "yes"}}})", "input.json: /axes/Roll/invert: expected true or false"},
        {R"({"axes": {"Roll": )", "input.json: line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<InputMap> map;
        engine::Status s = InputMap::parse(c.text, "input.json", map);
        ASSERT_FALSE(s);
        // Only part of the message is compared, so it may go on after the expected text, for
        // example with the details of a JSON error.
        EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
        // A refused file leaves the caller's pointer null, with no half-filled map.
        EXPECT_EQ(map, nullptr);
    }
    std::unique_ptr<InputMap> map;
    engine::Status s = InputMap::load("/nonexistent/input.json", map);
    // A file that cannot be opened is reported by its path alone, as there is no place inside it
    // to name.
    EXPECT_NE(s.message().find("/nonexistent/input.json: cannot be read"), std::string::npos) << s.message();
}

TEST(InputMapFile, TheFlightSettingsGiveEveryAircraftControlAPadAndAKey) {
    std::unique_ptr<InputMap> map;
    engine::Status s = InputMap::load(std::string(CONVOY_ASSETS_DIR) + "/input/flight.json", map);
    ASSERT_TRUE(s) << s.message();
    // These names must match the settings file letter for letter. A renamed entry fails here as
    // not found.
    for (const char* name : {"xbox left bumper", "xbox right bumper", "xbox y button", "xbox a button", "xbox x button"}) {
        SCOPED_TRACE(name);
        const auto it = std::find_if(map->buttons().begin(), map->buttons().end(), [&](const auto& b) { return b.name == name; });
        // Has to stop the test, since the checks below dereference the iterator.
        ASSERT_NE(it, map->buttons().end());
        EXPECT_FALSE(it->pad.empty());
        EXPECT_FALSE(it->keys.empty());
    }
    for (const char* name : {"Horizontal", "Vertical", "Dpad down button", "Horizontal right stick", "Vertical right stick"}) {
        SCOPED_TRACE(name);
        const auto it = std::find_if(map->axes().begin(), map->axes().end(), [&](const auto& a) { return a.name == name; });
        ASSERT_NE(it, map->axes().end());
        // The pad side of an axis may be a stick or, as with Gear above, a pad button for the
        // negative way.
        EXPECT_TRUE(!it->pad.empty() || !it->padNegative.empty());
        // The negative side is the one checked, as an axis that only goes one way, like Gear, has
        // no positive keys.
        EXPECT_FALSE(it->negative.empty());
    }
}

}  // namespace
