#include "engine/nav/recast/recast_nav_backend.h"

#include <algorithm>
#include <string>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include "engine/nav/recast/recast_context.h"
#include "engine/nav/recast/recast_factory.h"
#include "engine/nav/recast/recast_nav_mesh.h"
#include "engine/nav/recast/recast_tile_builder.h"

namespace engine {
namespace {

// 32-bit polygon references leave 22 bits for tile and polygon indices together.
constexpr int kRefBits = 22;
constexpr int kMaxTileBits = 14;

int bits_for(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

struct FreeNavMesh {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};

}  // namespace

Status RecastNavBackend::build(const NavGeometry& geometry, const NavBuildSettings& settings,
                               std::unique_ptr<NavMesh>& out, NavBuildStats& stats) {
    out.reset();
    const RecastTileBuilder tiles(geometry, settings);
    const int tile_count = tiles.tiles_x() * tiles.tiles_z();
    const int tile_bits = bits_for(tile_count);
    if (tile_count <= 0) return Status::error("the surface box covers no cells");
    if (tile_bits > kMaxTileBits) return Status::error("the surface is too large for its cellSize");

    dtNavMeshParams params{};
    std::copy(tiles.origin(), tiles.origin() + 3, params.orig);
    params.tileWidth = tiles.tile_world_size();
    params.tileHeight = tiles.tile_world_size();
    params.maxTiles = 1 << tile_bits;
    params.maxPolys = 1 << (kRefBits - tile_bits);
    std::unique_ptr<dtNavMesh, FreeNavMesh> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) return Status::error("Detour could not set up the mesh");

    int polygons = 0;
    int built = 0;
    for (int tz = 0; tz < tiles.tiles_z(); ++tz) {
        for (int tx = 0; tx < tiles.tiles_x(); ++tx) {
            RecastContext ctx;
            RecastTile tile;
            std::string error;
            if (!tiles.build(tx, tz, ctx, tile, error)) {
                return Status::error("Recast, tile " + std::to_string(tx) + "," + std::to_string(tz) + ": " + error);
            }
            if (!tile.data) continue;
            if (tile.polygons > params.maxPolys ||
                dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(tile.data);
                return Status::error("Detour refused tile " + std::to_string(tx) + "," + std::to_string(tz));
            }
            polygons += tile.polygons;
            ++built;
        }
    }
    if (built == 0) return Status::error("nothing walkable inside the surface box");

    auto nav = std::make_unique<RecastNavMesh>(mesh.release(), polygons);
    Status s = nav->init(std::max(settings.agent_radius, 1.0f));
    if (!s) return s;
    stats.polygons = polygons;
    stats.tiles = built;
    out = std::move(nav);
    return Status::ok();
}

std::unique_ptr<NavBackend> make_recast_nav_backend() { return std::make_unique<RecastNavBackend>(); }

}  // namespace engine
