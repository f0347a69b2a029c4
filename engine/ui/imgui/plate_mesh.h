// plate_mesh: a rounded plate with a lighter top band and a dark rim as one mesh without overlaps,
// so a software rasteriser shades and blends each of its pixels once instead of three times. The
// bands' colours are what the separate layers (fill, gloss over the top, rim) would blend to.
// Leans on Dear ImGui's draw list.
#pragma once

#include <imgui.h>

namespace engine {

struct PlateColours {
    ImVec4 fill;   // straight (not premultiplied) RGBA
    ImVec4 gloss;  // blended over the fill above the band's edge
    ImVec4 rim;    // blended over both along the outline
};

// box: min x, min y, max x, max y in draw-list units; gloss_share: the top band's share of the height;
// rim: the rim's width, centred half a unit inside the box's edge.
void add_plate(ImDrawList& list, const ImVec4& box, float rounding, float rim, float gloss_share,
               const PlateColours& colours);

// Straight-alpha colour of `over` blended onto `under` (what drawing one after the other gives).
ImVec4 blended(const ImVec4& over, const ImVec4& under);

}  // namespace engine
