// Material: how a mesh looks: a texture name and a tint. A record, so each renderer carries its
// own copy, scenes write it as {"mainTexture": "...", "color": [r, g, b, a]} and copies follow.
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

    bool operator==(const Material&) const = default;
};

}  // namespace engine
