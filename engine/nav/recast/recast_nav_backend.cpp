#include "engine/nav/recast/recast_nav_backend.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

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
    while (bits < 30 && (1 << bits) < count) ++bits;
    return bits;
}

// Tiles are independent, so they build side by side; the mesh takes them in grid order, so the
// result does not depend on which thread finished first.
constexpr unsigned kMaxThreads = 8;

struct FreeNavMesh {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};

struct TileResult {
    RecastTile tile;
    std::string error;
    bool ok = true;
};

std::vector<TileResult> build_tiles(const RecastTileBuilder& tiles) {
    const int count = tiles.tiles_x() * tiles.tiles_z();
    std::vector<TileResult> results(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            RecastContext ctx;
            TileResult& r = results[static_cast<std::size_t>(i)];
            r.ok = tiles.build(i % tiles.tiles_x(), i / tiles.tiles_x(), ctx, r.tile, r.error);
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < std::min<unsigned>(threads, static_cast<unsigned>(count)); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return results;
}

void free_tiles(std::vector<TileResult>& results) {
    for (TileResult& r : results) {
        dtFree(r.tile.data);
        r.tile.data = nullptr;
    }
}

}  // namespace

Status RecastNavBackend::build(const NavGeometry& geometry, const NavBuildSettings& settings,
                               std::unique_ptr<NavMesh>& out, NavBuildStats& stats) {
    out.reset();
    // The tile layout below counts cells in ints: settings past the limits would overflow them.
    Status checked = check_build_settings(settings);
    if (!checked) return checked;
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

    std::vector<TileResult> results = build_tiles(tiles);
    int polygons = 0;
    int built = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        TileResult& r = results[i];
        const std::string name = std::to_string(static_cast<int>(i) % tiles.tiles_x()) + "," +
                                 std::to_string(static_cast<int>(i) / tiles.tiles_x());
        if (!r.ok) {
            free_tiles(results);
            return Status::error("Recast, tile " + name + ": " + r.error);
        }
        if (!r.tile.data) continue;
        if (r.tile.polygons > params.maxPolys ||
            dtStatusFailed(mesh->addTile(r.tile.data, r.tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            free_tiles(results);
            return Status::error("Detour refused tile " + name);
        }
        r.tile.data = nullptr;  // the mesh owns it now
        polygons += r.tile.polygons;
        ++built;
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
