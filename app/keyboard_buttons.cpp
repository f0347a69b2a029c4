/*
 * Turns key presses into taps on screen buttons at the end of each frame, first from a table of
 * one key to one button, then for the keys whose target depends on the panel shown.
 */
#include "app/keyboard_buttons.h"

#include <array>
#include <string_view>

#include "app/screen_buttons.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "game/level_link/scene_names.h"

namespace app {
namespace {

struct KeyButton {
    std::string_view key;
    std::string_view button;
};

// Keys pressed in the same frame are tapped in this order.
constexpr std::array<KeyButton, 10> kKeyButtons = {{
    {"E", "GamePlayPanel/StartBtn"},
    {"G", scene_names::kGearButtonPath},
    {"C", scene_names::kCameraButtonPath},
    {"H", "GamePlayPanel/HornBtn"},
    {"Q", "GamePlayPanel/LeftIndicatorBtn"},
    {"R", "GamePlayPanel/RightIndicatorBtn"},
    {"P", "GamePlayPanel/PauseBtn"},
    {"L", "GamePlayPanel/HeadlightsBtn"},
    {"V", "GamePlayPanel/WiperBtn"},
    {"T", "GamePlayPanel/RadioBtn"},
}};

// "AC Back" is the Android back key under SDL's name.
constexpr std::array<std::string_view, 2> kBackKeys = {"Escape", "AC Back"};
constexpr std::array<std::string_view, 2> kEnterKeys = {"Return", "Keypad Enter"};

// Stops at the first match, so Return and Keypad Enter pressed in one frame make one tap, not two.
template <std::size_t N>
bool any_down(const engine::Input& input, const std::array<std::string_view, N>& keys) {
    for (std::string_view key : keys) {
        if (input.key_down(key)) return true;
    }
    return false;
}

}  // namespace

void KeyboardButtons::frame_end(engine::World& world, double) {
    const engine::Input& input = world.input();
    for (const KeyButton& k : kKeyButtons) {
        if (input.key_down(k.key)) tap_screen_button(world, k.button);
    }
    // Back keys stay out of the table because they may have to resume instead of pause.
    if (any_down(input, kBackKeys)) tap_pause_or_resume(world);
    if (any_down(input, kEnterKeys)) tap_primary_button(world);
}

}  // namespace app
