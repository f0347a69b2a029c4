// RecastTileBuilder: runs the Recast pipeline (rasterise, filter, regions, contours, polygons,
// detail) for one square tile of a surface and packs the result as Detour tile data. Tiles are
// independent of each other, so they may be built on several threads; each call reads only the
// shared geometry and writes its own output.
#pragma once

#include <string>
#include <vector>

#include <Recast.h>

#include "engine/nav/nav_backend_types.h"

namespace engine {

class RecastContext;

// Detour tile data (owned; freed with dtFree unless handed to a dtNavMesh).
struct RecastTile {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

class RecastTileBuilder {
public:
    // Cells along a tile's edge.
    static constexpr int kTileCells = 128;

    RecastTileBuilder(const NavGeometry& geometry, const NavBuildSettings& settings);

    int tiles_x() const { return m_tiles_x; }
    int tiles_z() const { return m_tiles_z; }
    float tile_world_size() const { return static_cast<float>(kTileCells) * m_base.cs; }
    const float* origin() const { return m_base.bmin; }
    const rcConfig& config() const { return m_base; }

    // Builds tile (tx, tz); an empty tile (nothing walkable) leaves out.data null and succeeds.
    bool build(int tx, int tz, RecastContext& ctx, RecastTile& out, std::string& error) const;

private:
    rcConfig tile_config(int tx, int tz) const;
    std::vector<int> triangles_in(const rcConfig& cfg) const;

    const NavGeometry& m_geometry;
    rcConfig m_base{};
    float m_agent_height = 0;
    float m_agent_radius = 0;
    float m_agent_climb = 0;
    int m_tiles_x = 0;
    int m_tiles_z = 0;
    // Per source triangle, its x/z bounds: min x, min z, max x, max z.
    std::vector<float> m_bounds;
};

}  // namespace engine
