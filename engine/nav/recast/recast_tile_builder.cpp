/*
 * Turns the triangles around one grid tile into packed Detour data by way of Recast. The
 * constructor converts the settings from metres to cells once, counts the tiles and stores the
 * ground bounds of the triangles. build() then takes a widened box from tile_config(), picks
 * triangles with triangles_in() and passes them through height field, compact field, regions,
 * contours, polygons and detail mesh, each stage feeding the next. It keeps its working state in
 * locals, so calls may overlap if each has its own context and output. A tile without walkable
 * ground is a success with null data.
 */
#include "engine/nav/recast/recast_tile_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include "engine/nav/recast/recast_context.h"

namespace engine {
namespace {

// The walkable polygons' flag; Detour's default filter rejects polygons whose flags are 0.
constexpr unsigned short kWalkableFlag = 1;

// Recast objects must go back through Recast's own free functions, not delete; these deleters see
// to that on the early returns in build().
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Puts the step and whatever the context logged into error, and returns false so that build() can
// return the call itself.
bool fail(RecastContext& ctx, const char* step, std::string& error) {
    error = std::string(step) + " failed";
    if (!ctx.errors().empty()) error += " (" + ctx.errors() + ")";
    return false;
}

}  // namespace

// Keeps a reference to geometry, which must outlive the builder and stay unchanged, or m_bounds no
// longer matches it.
RecastTileBuilder::RecastTileBuilder(const NavGeometry& geometry, const NavBuildSettings& s) : m_geometry(geometry) {
    m_base.cs = s.cell_size;
    m_base.ch = s.cell_height;
    m_base.bmin[0] = static_cast<float>(s.min.x);
    m_base.bmin[1] = static_cast<float>(s.min.y);
    m_base.bmin[2] = static_cast<float>(s.min.z);
    m_base.bmax[0] = static_cast<float>(s.max.x);
    m_base.bmax[1] = static_cast<float>(s.max.y);
    m_base.bmax[2] = static_cast<float>(s.max.z);
    m_base.walkableSlopeAngle = s.agent_max_slope;
    // Height and radius round up and climb rounds down, so rounding errs towards less walkable
    // ground. With 0.25 m cells a height of 1.9 becomes 8 cells, a climb of 0.4 becomes 1 and a
    // radius of 0.6 becomes 3.
    m_base.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
    m_base.walkableClimb = static_cast<int>(std::floor(s.agent_max_climb / s.cell_height));
    m_base.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size));
    m_base.maxEdgeLen = static_cast<int>(12.0f / s.cell_size);
    m_base.maxSimplificationError = 1.3f;
    m_base.minRegionArea = 8 * 8;
    m_base.mergeRegionArea = 20 * 20;
    m_base.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    m_base.detailSampleDist = s.cell_size * 6;
    m_base.detailSampleMaxError = s.cell_height;
    m_base.tileSize = kTileCells;
    // The margin lets erosion and region building at the tile's edge see the neighbouring ground,
    // so that adjoining tiles match. A radius of 3 cells gives a border of 6 and a field of 140 by
    // 140 cells.
    m_base.borderSize = m_base.walkableRadius + 3;
    m_base.width = kTileCells + 2 * m_base.borderSize;
    m_base.height = kTileCells + 2 * m_base.borderSize;
    m_agent_height = s.agent_height;
    m_agent_radius = s.agent_radius;
    m_agent_climb = s.agent_max_climb;

    int grid_w = 0;
    int grid_h = 0;
    rcCalcGridSize(m_base.bmin, m_base.bmax, m_base.cs, &grid_w, &grid_h);
    // Rounds up so that a part tile at the far edge is built too: 300 cells give (300 + 127) / 128
    // = 3 tiles.
    m_tiles_x = (grid_w + kTileCells - 1) / kTileCells;
    m_tiles_z = (grid_h + kTileCells - 1) / kTileCells;

    const std::vector<float>& v = geometry.vertices;
    m_bounds.reserve(geometry.triangles.size() / 3 * 4);
    for (std::size_t t = 0; t + 2 < geometry.triangles.size(); t += 3) {
        float b[4] = {INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (int k = 0; k < 3; ++k) {
            const std::size_t i = static_cast<std::size_t>(geometry.triangles[t + k]) * 3;
            b[0] = std::min(b[0], v[i]);
            b[1] = std::min(b[1], v[i + 2]);
            b[2] = std::max(b[2], v[i]);
            b[3] = std::max(b[3], v[i + 2]);
        }
        m_bounds.insert(m_bounds.end(), b, b + 4);
    }
}

rcConfig RecastTileBuilder::tile_config(int tx, int tz) const {
    rcConfig cfg = m_base;
    const float tile = tile_world_size();
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // With 0.25 m cells and a border of 6, tile 1 of a grid starting at 0 spans 30.5 to 65.5 m,
    // which is 35 m or 140 cells. The height range stays that of the whole surface.
    cfg.bmin[0] = m_base.bmin[0] + static_cast<float>(tx) * tile - border;
    cfg.bmin[2] = m_base.bmin[2] + static_cast<float>(tz) * tile - border;
    cfg.bmax[0] = m_base.bmin[0] + static_cast<float>(tx + 1) * tile + border;
    cfg.bmax[2] = m_base.bmin[2] + static_cast<float>(tz + 1) * tile + border;
    return cfg;
}

std::vector<int> RecastTileBuilder::triangles_in(const rcConfig& cfg) const {
    std::vector<int> tris;
    for (std::size_t t = 0; t * 4 < m_bounds.size(); ++t) {
        const float* b = &m_bounds[t * 4];
        // Bounds that only touch count as inside. Triangles keep their source order, so the same
        // input rasterises the same way.
        if (b[2] < cfg.bmin[0] || b[0] > cfg.bmax[0] || b[3] < cfg.bmin[2] || b[1] > cfg.bmax[2]) continue;
        tris.insert(tris.end(), m_geometry.triangles.begin() + static_cast<long>(t * 3),
                    m_geometry.triangles.begin() + static_cast<long>(t * 3 + 3));
    }
    return tris;
}

bool RecastTileBuilder::build(int tx, int tz, RecastContext& ctx, RecastTile& out, std::string& error) const {
    out = RecastTile{};
    rcConfig cfg = tile_config(tx, tz);
    const std::vector<int> tris = triangles_in(cfg);
    if (tris.empty()) return true;
    const int ntris = static_cast<int>(tris.size() / 3);
    const float* verts = m_geometry.vertices.data();
    const int nverts = static_cast<int>(m_geometry.vertices.size() / 3);

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return fail(ctx, "creating the height field", error);
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    // Triangles that are too steep keep area 0 but are still rasterised, so they block the space
    // they fill.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
        return fail(ctx, "rasterising", error);
    }
    // The first filter adds walkable spans, such as kerbs within the climb height; the next two
    // take away ledges and places too low to stand in, also among those just added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return fail(ctx, "compacting the height field", error);
    }
    solid.reset();
    // Shrinks the walkable area by the radius so that agents can be steered as points. It must
    // come before the distance field, from which the regions are grown.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail(ctx, "eroding by the agent radius", error);
    if (!rcBuildDistanceField(&ctx, *chf)) return fail(ctx, "the distance field", error);
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail(ctx, "building regions", error);
    }

    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return fail(ctx, "tracing contours", error);
    }
    if (contours->nconts == 0) return true;
    std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        return fail(ctx, "building polygons", error);
    }
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        return fail(ctx, "building the detail mesh", error);
    }
    if (pmesh->npolys == 0) return true;
    // Polygons hold vertex indices in 16 bits and Detour refuses 0xffff vertices or more; checking
    // here gives the user a message to act on.
    if (pmesh->nverts >= 0xffff) {
        error = "a tile has too many vertices; raise cellSize";
        return false;
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }
    // Recast makes every span at least one cell tall and hands on its top as the floor, so a flat
    // floor on a cell boundary (a level's ground) comes out a cell high and agents hover. Lower it.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.walkableHeight = m_agent_height;
    p.walkableRadius = m_agent_radius;
    p.walkableClimb = m_agent_climb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    // Polygon vertices are stored as cell counts above bmin, so lowering the box moves them down
    // by the same cell as the detail vertices.
    p.bmin[1] -= cfg.ch;
    p.bmax[1] -= cfg.ch;
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
        error = "packing the tile for Detour failed";
        return false;
    }
    out.polygons = pmesh->npolys;
    return true;
}

}  // namespace engine
