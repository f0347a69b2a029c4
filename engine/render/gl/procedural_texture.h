// ProceduralTexture: the scenes name textures ("grass", "camo", "parking_green", ...) that have no
// image files; each name gets a small pattern made here once. Most are light patterns the
// material's colour tints; the destination's green and yellow carry their own colour. An unknown
// name gets value noise in a colour hashed from the name, so it still reads as a surface.
#pragma once

#include <string_view>

#include "engine/render/gl/rgba_image.h"

namespace engine {

class ProceduralTexture {
public:
    static constexpr int kSize = 128;

    // Pixels for the name; the same name always gives the same pixels.
    static RgbaImage make(std::string_view name);
    // Metres per repeat for textures laid in world space over large surfaces (ground, roads,
    // walls); 0 for decals stretched once over their mesh (the bay, markers, arrows).
    static double world_tile(std::string_view name);
};

}  // namespace engine
