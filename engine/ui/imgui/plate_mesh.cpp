#include "engine/ui/imgui/plate_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Corners are cut into as few straight pieces as keep them within this many pixels of the arc.
constexpr float kCornerError = 0.25f;

// A point of the outline, placed at an offset from the box's edge (positive outward). Corner points
// sit on an arc round `centre`; the two points where the top band meets the bottom one sit on the
// sides and are drawn twice, once in each band's colour, so the colour changes on a hard edge.
struct OutlinePoint {
    ImVec2 centre;
    ImVec2 dir;
    float radius;
    bool band_edge;
    bool top;  // which band the outline leaves this point into
};

int corner_pieces(float radius) {
    if (radius <= kCornerError) return 1;
    const float step = 2 * std::acos(1 - kCornerError / radius);
    return std::clamp(static_cast<int>(std::ceil((kPi / 2) / step)), 1, 12);
}

std::vector<OutlinePoint> outline(const ImVec4& box, float r, float band_y) {
    std::vector<OutlinePoint> points;
    const int pieces = corner_pieces(r);
    const auto corner = [&](ImVec2 centre, float from, bool top) {
        for (int i = 0; i <= pieces; ++i) {
            const float a = from + (kPi / 2) * static_cast<float>(i) / static_cast<float>(pieces);
            points.push_back({centre, {std::cos(a), std::sin(a)}, r, false, top});
        }
    };
    // Clockwise on screen (y down), from the top-left corner's left end.
    corner({box.x + r, box.y + r}, kPi, true);
    corner({box.z - r, box.y + r}, 1.5f * kPi, true);
    points.push_back({{box.z, band_y}, {1, 0}, 0, true, false});
    corner({box.z - r, box.w - r}, 0, false);
    corner({box.x + r, box.w - r}, 0.5f * kPi, false);
    points.push_back({{box.x, band_y}, {-1, 0}, 0, true, true});
    return points;
}

ImVec2 placed(const OutlinePoint& p, float offset) {
    const float reach = p.band_edge ? offset : std::max(0.0f, p.radius + offset);
    return {p.centre.x + p.dir.x * reach, p.centre.y + p.dir.y * reach};
}

}  // namespace

ImVec4 blended(const ImVec4& over, const ImVec4& under) {
    const float a = over.w + under.w * (1 - over.w);
    if (a <= 0) return {0, 0, 0, 0};
    const auto mix = [&](float o, float u) { return (o * over.w + u * under.w * (1 - over.w)) / a; };
    return {mix(over.x, under.x), mix(over.y, under.y), mix(over.z, under.z), a};
}

void add_plate(ImDrawList& list, const ImVec4& box, float rounding, float rim, float gloss_share,
               const PlateColours& colours) {
    const float w = box.z - box.x, h = box.w - box.y;
    if (w <= 0 || h <= 0) return;
    const float r = std::max(0.0f, std::min({rounding, w * 0.5f - 1, h * 0.5f - 1}));
    const float band_y = std::clamp(box.y + h * gloss_share, box.y + r, box.w - r);
    const std::vector<OutlinePoint> points = outline(box, r, band_y);
    const int n = static_cast<int>(points.size());

    // Rings from the outside in: the rim's soft outer edge, the rim over what lies behind turning
    // into the rim over the plate at the plate's edge, the rim over the plate, its soft inner edge
    // into the bands. They match an anti-aliased fill with a rim stroked half a unit inside its edge.
    rim = std::max(rim, 1.5f);
    std::array<float, 5> offsets{rim / 2, rim / 2 - 1, 0, -rim / 2, -rim / 2 - 1};
    for (std::size_t i = 1; i < offsets.size(); ++i) offsets[i] = std::min(offsets[i], offsets[i - 1]);
    const ImVec4 top = blended(colours.gloss, colours.fill);
    const std::array<ImU32, 2> band{ImGui::ColorConvertFloat4ToU32(colours.fill), ImGui::ColorConvertFloat4ToU32(top)};
    const std::array<ImU32, 2> rim_over{ImGui::ColorConvertFloat4ToU32(blended(colours.rim, colours.fill)),
                                        ImGui::ColorConvertFloat4ToU32(blended(colours.rim, top))};
    const ImU32 rim_alone = ImGui::ColorConvertFloat4ToU32(colours.rim);
    const auto colour_of = [&](int level, bool in_top) {
        const int b = in_top ? 1 : 0;
        return level == 0 ? rim_alone & ~IM_COL32_A_MASK : level == 1 ? rim_alone : level < 4 ? rim_over[b] : band[b];
    };

    // Per level, each point's vertex as the outline arrives and as it leaves (two at the band edges).
    const int per_level = n + 2;
    const int rings = static_cast<int>(offsets.size()) - 1;
    const int index_count = rings * n * 6 + (n - 2) * 3;
    list.PrimReserve(index_count, per_level * static_cast<int>(offsets.size()));
    const ImDrawIdx base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    std::vector<int> arrive(static_cast<std::size_t>(n)), leave(static_cast<std::size_t>(n));
    for (int level = 0; level < static_cast<int>(offsets.size()); ++level) {
        int vertex = 0;  // the same layout on every level
        for (int i = 0; i < n; ++i) {
            const OutlinePoint& p = points[static_cast<std::size_t>(i)];
            const ImVec2 at = placed(p, offsets[static_cast<std::size_t>(level)]);
            if (p.band_edge) {
                list.PrimWriteVtx(at, uv, colour_of(level, !p.top));
                list.PrimWriteVtx(at, uv, colour_of(level, p.top));
                arrive[static_cast<std::size_t>(i)] = vertex;
                leave[static_cast<std::size_t>(i)] = vertex + 1;
                vertex += 2;
            } else {
                list.PrimWriteVtx(at, uv, colour_of(level, p.top));
                arrive[static_cast<std::size_t>(i)] = leave[static_cast<std::size_t>(i)] = vertex++;
            }
        }
    }
    const auto index = [&](int level, int v) { list.PrimWriteIdx(static_cast<ImDrawIdx>(base + level * per_level + v)); };
    for (int level = 0; level < rings; ++level) {
        for (int i = 0; i < n; ++i) {
            const int a = leave[static_cast<std::size_t>(i)], b = arrive[static_cast<std::size_t>((i + 1) % n)];
            index(level, a), index(level, b), index(level + 1, b);
            index(level, a), index(level + 1, b), index(level + 1, a);
        }
    }
    // The inside as two fans, one per band, both from a band-edge point.
    const int right = 2 * (corner_pieces(r) + 1), left = n - 1;
    const auto fan_from = [&](int hub, int first, int last) {
        for (int i = first; i < last; ++i) {
            index(rings, leave[static_cast<std::size_t>(hub)]);
            index(rings, leave[static_cast<std::size_t>(i)]);
            index(rings, arrive[static_cast<std::size_t>(i + 1)]);
        }
    };
    fan_from(left, 0, right);
    fan_from(right, right + 1, left);
}

}  // namespace engine
