// Material: how a mesh looks: a texture name, a tint and a glow. A record, so each renderer carries
// its own copy, scenes write it as {"mainTexture": "...", "color": [r, g, b, a], "emission": 1}
// and copies follow.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/field_types.h"

namespace engine {

struct Material {
    static constexpr const char* type_name = "Material";
    static void reflect(StructBuilder<Material>& b);

    // Empty: untextured, the colour alone.
    std::string mainTexture;
    Color color = Color::white();
    // How much of its own colour it shows unlit (lamps, markers): 0 only reflects, 1 glows fully.
    float emission = 0;

    bool operator==(const Material&) const = default;
};

}  // namespace engine
