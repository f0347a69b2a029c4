/*
 * Turns a sprite's name into a drawing recipe: a shape, a base colour, an icon and, for letter
 * icons, the text. The recipes sit in one constant table that is built on first use and then only
 * read. A lookup walks it row by row and hands back a copy, so a caller may change its result
 * without touching the table. A name with no row still gets a usable look.
 */
#include "engine/ui/imgui/sprite_look.h"

#include <array>

namespace engine {
namespace {

struct Entry {
    // A view, not a copy: the rows name string literals, which live as long as the program. A name
    // built at run time would dangle here.
    std::string_view name;
    SpriteLook look;
};

// Fills SpriteLook by position, so the order here must follow its fields: shape, icon, r, g, b,
// letter. With only a colour given, the plate stays bare.
SpriteLook plate(float r, float g, float b, SpriteIcon icon = SpriteIcon::None, std::string letter = {}) {
    return {SpriteShape::Plate, icon, r, g, b, std::move(letter)};
}

// Unlike plate, the icon has no default, so each round row must name one.
SpriteLook round(float r, float g, float b, SpriteIcon icon, std::string letter = {}) {
    return {SpriteShape::Round, icon, r, g, b, std::move(letter)};
}

// The static is built once, on the first call, and later calls share it. The array's size is
// written twice and must grow with the rows: too small fails to compile, too large leaves unnamed
// default rows at the end.
const std::array<Entry, 42>& table() {
    // Families: green goes on, red stops, blue steers and navigates, grey is the truck's switches.
    static const std::array<Entry, 42> entries = {{
        {"panel_bg", {SpriteShape::Flat, SpriteIcon::None, 1, 1, 1, {}}},
        {"white", {SpriteShape::Flat, SpriteIcon::None, 1, 1, 1, {}}},
        {"slider_bg", {SpriteShape::Bar, SpriteIcon::None, 0.25f, 0.27f, 0.3f, {}}},
        {"gauge_bar", {SpriteShape::Bar, SpriteIcon::None, 1, 1, 1, {}}},
        {"gauge_ring", {SpriteShape::Ring, SpriteIcon::None, 1, 1, 1, {}}},
        {"steering_wheel", {SpriteShape::Wheel, SpriteIcon::None, 0.22f, 0.24f, 0.27f, {}}},
        {"hint_arrow", {SpriteShape::HintArrow, SpriteIcon::None, 1.0f, 0.85f, 0.1f, {}}},
        {"btn_green", plate(0.16f, 0.62f, 0.28f)},
        {"btn_grey", plate(0.45f, 0.47f, 0.5f)},
        {"btn_restart", plate(0.85f, 0.5f, 0.12f)},
        {"btn_home", plate(0.2f, 0.42f, 0.78f)},
        {"btn_more_games", plate(0.55f, 0.3f, 0.75f)},
        {"btn_garage", plate(0.15f, 0.55f, 0.6f)},
        {"btn_gas", plate(0.2f, 0.66f, 0.3f, SpriteIcon::Letter, "GAS")},
        {"btn_brake", plate(0.78f, 0.2f, 0.18f, SpriteIcon::Letter, "BRAKE")},
        {"btn_handbrake", plate(0.7f, 0.4f, 0.12f, SpriteIcon::Letter, "P")},
        {"btn_engine_start", round(0.8f, 0.16f, 0.14f, SpriteIcon::Power)},
        {"btn_left", plate(0.2f, 0.45f, 0.8f, SpriteIcon::Left)},
        {"btn_right", plate(0.2f, 0.45f, 0.8f, SpriteIcon::Right)},
        {"btn_pause", round(0.35f, 0.38f, 0.42f, SpriteIcon::Pause)},
        {"btn_horn", round(0.35f, 0.38f, 0.42f, SpriteIcon::Horn)},
        {"btn_hazard", round(0.85f, 0.45f, 0.1f, SpriteIcon::Hazard)},
        {"btn_indicator_left", round(0.2f, 0.6f, 0.3f, SpriteIcon::IndicatorLeft)},
        {"btn_indicator_right", round(0.2f, 0.6f, 0.3f, SpriteIcon::IndicatorRight)},
        {"btn_camera", round(0.3f, 0.4f, 0.6f, SpriteIcon::Camera)},
        {"btn_headlights", plate(0.75f, 0.65f, 0.2f, SpriteIcon::Letter, "LIGHT")},
        {"btn_wiper", plate(0.3f, 0.5f, 0.6f, SpriteIcon::Letter, "WIPE")},
        {"btn_radio", plate(0.35f, 0.45f, 0.3f, SpriteIcon::Letter, "RADIO")},
        {"btn_mode_wheel", plate(0.3f, 0.36f, 0.45f, SpriteIcon::ModeWheel)},
        {"btn_mode_tilt", plate(0.3f, 0.36f, 0.45f, SpriteIcon::ModeTilt)},
        {"btn_mode_buttons", plate(0.3f, 0.36f, 0.45f, SpriteIcon::ModeButtons)},
        // The gear lever's two pictures, as the dashboard button names them.
        {"3", plate(0.32f, 0.34f, 0.38f, SpriteIcon::Letter, "D")},
        {"4", plate(0.55f, 0.3f, 0.2f, SpriteIcon::Letter, "R")},
        // The menu's level buttons, garage thumbnails and level strip.
        {"level_open", plate(0.16f, 0.55f, 0.3f)},
        {"level_locked", plate(0.22f, 0.23f, 0.26f, SpriteIcon::Padlock)},
        {"truck_thumb", plate(0.3f, 0.34f, 0.3f)},
        {"truck_thumb_glow", plate(0.9f, 0.68f, 0.15f)},
        {"lock_badge", plate(0.7f, 0.16f, 0.12f)},
        {"strip_slide", plate(0.25f, 0.28f, 0.32f)},
        {"strip_marker", {SpriteShape::Flat, SpriteIcon::None, 1, 1, 1, {}}},
        {"", {SpriteShape::Flat, SpriteIcon::None, 1, 1, 1, {}}},
        {"UISprite", plate(1, 1, 1)},
    }};
    return entries;
}

}  // namespace

SpriteLook sprite_look(std::string_view sprite) {
    for (const Entry& e : table()) {
        // The match is exact and case-sensitive, and the first row wins, so a repeated name
        // further down would never be reached. "btn_gas" passes 13 rows and stops at the 14th.
        if (e.name == sprite) return e.look;
    }
    // "btn_Gas", for instance, matches no row and ends here as a bare grey plate, not as an error.
    return plate(0.4f, 0.42f, 0.46f);
}

}  // namespace engine
