// SpriteLook: how a named sprite is drawn, since the game ships no image files: a rounded plate
// in its family's colour with a simple icon or letter on it. The scenes' sprite names (btn_gas,
// gauge_ring, panel_bg, "3"/"4" for the gear) pick the look; unknown names get a plain plate.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class SpriteShape { Plate, Flat, Round, Bar, Ring, Wheel, HintArrow };

enum class SpriteIcon {
    None, Left, Right, Pause, Horn, Hazard, IndicatorLeft, IndicatorRight, Camera, ModeWheel, ModeTilt,
    ModeButtons, Power, Letter, Padlock,
};

struct SpriteLook {
    SpriteShape shape = SpriteShape::Plate;
    SpriteIcon icon = SpriteIcon::None;
    // 0..1 RGB of the plate before the Image's tint.
    float r = 1, g = 1, b = 1;
    // The letter for SpriteIcon::Letter.
    std::string letter;
};

SpriteLook sprite_look(std::string_view sprite);

}  // namespace engine
