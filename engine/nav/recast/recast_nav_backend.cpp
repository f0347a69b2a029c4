/*
 * Turns geometry into a Detour mesh in two stages: tiles are built side by side into a list
 * indexed by grid position, then assembled into a mesh or, for a bake, written out as bytes.
 * Loading fills the same list from those bytes and joins the build path at assemble, so both
 * routes add tiles in grid order. Settings are checked before any grid is laid out. Tile memory
 * belongs to the list until Detour accepts it, tile by tile.
 */
#include "engine/nav/recast/recast_nav_backend.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include "engine/nav/nav_hash.h"
#include "engine/nav/recast/recast_context.h"
#include "engine/nav/recast/recast_factory.h"
#include "engine/nav/recast/recast_nav_mesh.h"
#include "engine/nav/recast/recast_tile_builder.h"
#include "engine/nav/usable_cpus.h"

#ifndef CONVOY_RECAST_PACKAGE
// The value goes into bake_format's text, so builds that name different packages get different
// formats.
#define CONVOY_RECAST_PACKAGE "unknown"
#endif

namespace engine {
namespace {

// 32-bit polygon references leave 22 bits for tile and polygon indices together.
constexpr int kRefBits = 22;
// At most 16384 tiles, which still leaves 8 bits, or 256 polygons, for each tile.
constexpr int kMaxTileBits = 14;

// Raised whenever the tile pipeline's steps change in a way its rcConfig does not show, so
// meshes baked before no longer match.
constexpr int kPipelineRevision = 1;

// The fewest bits that can index count things: 5 gives 3, since 4 is too few and 8 is enough, and
// 1 gives 0.
int bits_for(int count) {
    int bits = 0;
    while (bits < 30 && (1 << bits) < count) ++bits;
    return bits;
}

// Tiles are independent, so they build side by side; the mesh takes them in grid order, so the
// result does not depend on which thread finished first.
constexpr unsigned kMaxThreads = 8;

// The mesh comes from Detour's allocator, so it has to go back through Detour rather than plain
// delete.
struct FreeNavMesh {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};

// The outcome for one grid cell. A tile that is ok but has no data holds nothing walkable;
// assemble and bake skip it instead of failing.
struct TileResult {
    RecastTile tile;
    std::string error;
    bool ok = true;
};

// Owns the tiles' data until the mesh takes it.
struct Tiles {
    std::vector<TileResult> results;

    Tiles() = default;
    // A copy would free the same tile data a second time.
    Tiles(const Tiles&) = delete;
    Tiles& operator=(const Tiles&) = delete;
    ~Tiles() {
        // Entries the mesh has taken are null by now, and dtFree ignores null.
        for (TileResult& r : results) dtFree(r.tile.data);
    }
};

// Gives the grid position as "x,z" for messages; the index runs along x first, so in a grid 4
// across index 6 is "2,1".
std::string tile_name(const RecastTileBuilder& layout, std::size_t index) {
    const int i = static_cast<int>(index);
    return std::to_string(i % layout.tiles_x()) + "," + std::to_string(i / layout.tiles_x());
}

Status build_tiles(const RecastTileBuilder& layout, Tiles& out) {
    const int count = layout.tiles_x() * layout.tiles_z();
    // Sized before any thread starts, because the workers hold references into this vector and
    // growing it would move the elements. Each index goes to one worker, so the slots need no
    // lock.
    out.results.resize(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic increment hands out each index once; a worker that finishes early simply
        // takes the next one.
        for (int i = next++; i < count; i = next++) {
            // A fresh context per tile keeps one tile's error lines out of another's.
            RecastContext ctx;
            TileResult& r = out.results[static_cast<std::size_t>(i)];
            r.ok = layout.build(i % layout.tiles_x(), i / layout.tiles_x(), ctx, r.tile, r.error);
        }
    };
    // The CPUs this process may use, not the machine's: a pinned game would fight itself.
    const unsigned threads = std::clamp(usable_cpu_count(), 1u, kMaxThreads);
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: with 8 threads allowed and 3 tiles, 2
    // extra threads start.
    for (unsigned t = 1; t < std::min<unsigned>(threads, static_cast<unsigned>(count)); ++t) pool.emplace_back(work);
    work();
    // The results may be read only after every worker is done.
    for (std::thread& t : pool) t.join();
    // Scanned in grid order, so with several failed tiles the lowest index is reported, whichever
    // thread failed first.
    for (std::size_t i = 0; i < out.results.size(); ++i) {
        if (!out.results[i].ok) return Status::error("Recast, tile " + tile_name(layout, i) + ": " + out.results[i].error);
    }
    return Status::ok();
}

// Whether the tile grid fits Detour's polygon references.
Status check_layout(const RecastTileBuilder& layout) {
    const int tile_count = layout.tiles_x() * layout.tiles_z();
    if (tile_count <= 0) return Status::error("the surface box covers no cells");
    // 16384 tiles need 14 bits and pass; 16385 need 15 and are refused.
    if (bits_for(tile_count) > kMaxTileBits) return Status::error("the surface is too large for its cellSize");
    return Status::ok();
}

// The Detour mesh of tiles, added in grid order, with its query and crowd.
Status assemble(const RecastTileBuilder& layout, const NavBuildSettings& settings, Tiles& tiles,
                std::unique_ptr<NavMesh>& out, NavBuildStats& stats) {
    const int tile_bits = bits_for(layout.tiles_x() * layout.tiles_z());
    dtNavMeshParams params{};
    std::copy(layout.origin(), layout.origin() + 3, params.orig);
    params.tileWidth = layout.tile_world_size();
    params.tileHeight = layout.tile_world_size();
    params.maxTiles = 1 << tile_bits;
    // Whatever the tile index does not use goes to polygons: 100 tiles take 7 bits, giving room
    // for 128 tiles and, with the other 15 bits, 32768 polygons in each.
    params.maxPolys = 1 << (kRefBits - tile_bits);
    std::unique_ptr<dtNavMesh, FreeNavMesh> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) return Status::error("Detour could not set up the mesh");

    int polygons = 0;
    int added = 0;
    for (std::size_t i = 0; i < tiles.results.size(); ++i) {
        RecastTile& tile = tiles.results[i].tile;
        if (!tile.data) continue;
        // A polygon index must fit the bits left for it, or the packed references could not tell
        // polygons apart. DT_TILE_FREE_DATA makes the mesh free the data once it has accepted the
        // tile.
        if (tile.polygons > params.maxPolys ||
            dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // The refused tile's data is still set, so Tiles frees it; the tiles accepted before
            // it go with the mesh.
            return Status::error("Detour refused tile " + tile_name(layout, i));
        }
        tile.data = nullptr;  // the mesh owns it now
        polygons += tile.polygons;
        ++added;
    }
    if (added == 0) return Status::error("nothing walkable inside the surface box");

    auto nav = std::make_unique<RecastNavMesh>(mesh.release(), polygons);
    // init gets at least 1 even for thin agents: a radius of 0.4 passes 1.0, one of 1.5 passes
    // 1.5.
    Status s = nav->init(std::max(settings.agent_radius, 1.0f));
    if (!s) return s;
    // The stats and the mesh are handed out only once init has succeeded, so a failure leaves the
    // caller's pointer empty.
    stats.polygons = polygons;
    stats.tiles = added;
    out = std::move(nav);
    return Status::ok();
}

// ---- the bytes of a bake: i32 tiles across, i32 tiles down, u32 count, then per tile
// {i32 grid index, i32 polygons, u32 size, Detour's tile data} ----

template <class T>
void put(std::vector<unsigned char>& out, const T& value) {
    // The bytes go out in this machine's own order and ByteReader copies them straight back, so T
    // must be a plain value without pointers.
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

// Reads forward through a bake without passing its end; a read that does not fit fails and leaves
// the position where it was. It keeps only a reference, so the bytes must outlive the reader.
class ByteReader {
public:
    explicit ByteReader(const std::vector<unsigned char>& data) : m_data(data) {}

    template <class T>
    bool get(T& value) {
        // Compares with what is left instead of adding to the position, which a huge size could
        // overflow. With 10 bytes and the position at 8, a 4-byte value is refused.
        if (m_data.size() - m_at < sizeof value) return false;
        // Copied rather than cast, because a value may start at an address not aligned for its
        // type.
        std::memcpy(&value, m_data.data() + m_at, sizeof value);
        m_at += sizeof value;
        return true;
    }
    const unsigned char* take(std::size_t size) {
        if (m_data.size() - m_at < size) return nullptr;
        // Points into the bake itself; the caller copies what it wants to keep.
        const unsigned char* p = m_data.data() + m_at;
        m_at += size;
        return p;
    }
    bool at_end() const { return m_at == m_data.size(); }

private:
    const std::vector<unsigned char>& m_data;
    std::size_t m_at = 0;
};

// The size Detour reads for the counts in a tile's header (as dtNavMesh::addTile lays it out),
// so a tile whose counts overrun its bytes is refused before Detour trusts them.
bool tile_size_matches(const dtMeshHeader& h, std::size_t size) {
    for (int count : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                      h.detailTriCount, h.bvNodeCount, h.offMeshConCount}) {
        // A negative count would become a huge size when cast, and the upper limit keeps the
        // products below within int.
        if (count < 0 || count > (1 << 24)) return false;
    }
    const std::size_t expected =
        static_cast<std::size_t>(dtAlign4(sizeof(dtMeshHeader))) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.vertCount)) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(dtPoly)) * h.polyCount)) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount)) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount)) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.detailVertCount)) +
        static_cast<std::size_t>(dtAlign4(4 * h.detailTriCount)) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(dtBVNode)) * h.bvNodeCount)) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(dtOffMeshConnection)) * h.offMeshConCount));
    // Must match exactly, so spare bytes are refused as well as missing ones.
    return expected == size;
}

// Moves one tile from the bake into its grid slot. The list must already have the grid's size, and
// nothing is stored until the index, length and header have all passed.
Status read_tile(ByteReader& in, const RecastTileBuilder& layout, Tiles& tiles) {
    std::int32_t index = 0;
    std::int32_t polygons = 0;
    std::uint32_t size = 0;
    if (!in.get(index) || !in.get(polygons) || !in.get(size)) return Status::error("the bake ends early");
    // The index is tested before it is used as a subscript. A repeated tile has to be refused
    // because storing it would lose the pointer to the first one's memory.
    if (index < 0 || index >= static_cast<std::int32_t>(tiles.results.size()) ||
        tiles.results[static_cast<std::size_t>(index)].tile.data) {
        return Status::error("the bake names tile " + std::to_string(index) + ", which is not in the grid or twice");
    }
    const unsigned char* bytes = in.take(size);
    if (!bytes) return Status::error("the bake ends early");
    const std::string name = tile_name(layout, static_cast<std::size_t>(index));
    dtMeshHeader header;
    if (size < sizeof header) return Status::error("tile " + name + " of the bake is too short");
    // Copied out because the tile may start at any offset in the bake, while the header's fields
    // need alignment.
    std::memcpy(&header, bytes, sizeof header);
    // The header must agree with the index it was filed under: in a grid 4 across, index 6 has to
    // say x 2 and y 1.
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION ||
        header.x != index % layout.tiles_x() || header.y != index / layout.tiles_x() || header.layer != 0 ||
        header.polyCount != polygons || !tile_size_matches(header, size)) {
        return Status::error("tile " + name + " of the bake is damaged");
    }
    RecastTile& tile = tiles.results[static_cast<std::size_t>(index)].tile;
    // Detour's allocator is needed because the memory is later released by Detour, through either
    // the mesh or Tiles.
    tile.data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!tile.data) return Status::error("out of memory for tile " + name);
    std::memcpy(tile.data, bytes, size);
    tile.size = static_cast<int>(size);
    tile.polygons = polygons;
    return Status::ok();
}

// Every tile of geometry within settings' box, once the settings are known to be sound.
Status tiles_of(const NavGeometry& geometry, const NavBuildSettings& settings, std::unique_ptr<RecastTileBuilder>& layout,
                Tiles& tiles) {
    // The tile layout counts cells in ints: settings past the limits would overflow them.
    Status s = check_build_settings(settings);
    if (!s) return s;
    // Handed back to the caller, which needs the grid again to assemble or write the tiles.
    layout = std::make_unique<RecastTileBuilder>(geometry, settings);
    s = check_layout(*layout);
    if (!s) return s;
    return build_tiles(*layout, tiles);
}

}  // namespace

Status RecastNavBackend::build(const NavGeometry& geometry, const NavBuildSettings& settings,
                               std::unique_ptr<NavMesh>& out, NavBuildStats& stats) {
    out.reset();
    std::unique_ptr<RecastTileBuilder> layout;
    Tiles tiles;
    Status s = tiles_of(geometry, settings, layout, tiles);
    if (!s) return s;
    return assemble(*layout, settings, tiles, out, stats);
}

std::string RecastNavBackend::bake_format(const NavBuildSettings& settings) const {
    // Unsound settings never bake; nor may they reach the grid arithmetic below.
    if (!check_build_settings(settings)) return "recast, unsound settings";
    // The grid alone (no geometry) gives the whole Recast configuration the settings lead to.
    const NavGeometry none;
    const RecastTileBuilder layout(none, settings);
    NavHash config;
    const rcConfig& c = layout.config();
    // Hashing the raw bytes works because rcConfig holds only 4-byte ints and floats, with no
    // padding whose content could vary.
    config.add_bytes(&c, sizeof c);
    std::ostringstream out;
    // std::hex comes after the plain numbers, so it changes only how the hash is written.
    out << "recast detour-data " << DT_NAVMESH_VERSION << " verts-per-polygon " << DT_VERTS_PER_POLYGON
        << " library " << CONVOY_RECAST_PACKAGE << " pipeline " << kPipelineRevision << " config " << std::hex
        << config.value();
    return out.str();
}

Status RecastNavBackend::bake(const NavGeometry& geometry, const NavBuildSettings& settings,
                              std::vector<unsigned char>& out, NavBuildStats& stats) {
    out.clear();
    std::unique_ptr<RecastTileBuilder> layout;
    Tiles tiles;
    Status s = tiles_of(geometry, settings, layout, tiles);
    if (!s) return s;
    std::vector<unsigned char> bytes;
    put(bytes, static_cast<std::int32_t>(layout->tiles_x()));
    put(bytes, static_cast<std::int32_t>(layout->tiles_z()));
    // Empty tiles are neither counted nor written; load leaves their slots without data, which
    // assemble skips.
    const auto count = static_cast<std::uint32_t>(
        std::count_if(tiles.results.begin(), tiles.results.end(), [](const TileResult& r) { return r.tile.data; }));
    // Refused here because assemble would turn down a bake without tiles anyway.
    if (count == 0) return Status::error("nothing walkable inside the surface box");
    put(bytes, count);
    int polygons = 0;
    for (std::size_t i = 0; i < tiles.results.size(); ++i) {
        const RecastTile& tile = tiles.results[i].tile;
        if (!tile.data) continue;
        // The index is stored because skipped tiles leave gaps: if only tiles 0 and 3 of four are
        // walkable, the count is 2 and the indices are 0 and 3.
        put(bytes, static_cast<std::int32_t>(i));
        put(bytes, static_cast<std::int32_t>(tile.polygons));
        put(bytes, static_cast<std::uint32_t>(tile.size));
        // The opening takes 12 bytes and each tile 12 more plus its data, so two tiles of 400
        // bytes make a bake of 836.
        bytes.insert(bytes.end(), tile.data, tile.data + tile.size);
        polygons += tile.polygons;
    }
    stats.polygons = polygons;
    stats.tiles = static_cast<int>(count);
    out = std::move(bytes);
    return Status::ok();
}

Status RecastNavBackend::load(const std::vector<unsigned char>& data, const NavBuildSettings& settings,
                              std::unique_ptr<NavMesh>& out, NavBuildStats& stats) {
    out.reset();
    Status s = check_build_settings(settings);
    if (!s) return s;
    // The grid follows from the settings, so no geometry is needed to check the bake against it.
    const NavGeometry none;
    const RecastTileBuilder layout(none, settings);
    s = check_layout(layout);
    if (!s) return s;
    ByteReader in(data);
    std::int32_t across = 0;
    std::int32_t down = 0;
    std::uint32_t count = 0;
    if (!in.get(across) || !in.get(down) || !in.get(count)) return Status::error("the bake ends early");
    // The total alone would not do: 3 by 2 and 2 by 3 both have 6 tiles, but the same index means
    // a different place in each.
    if (across != layout.tiles_x() || down != layout.tiles_z()) {
        return Status::error("the bake's tile grid is not the surface's");
    }
    Tiles tiles;
    tiles.results.resize(static_cast<std::size_t>(layout.tiles_x() * layout.tiles_z()));
    if (count > tiles.results.size()) return Status::error("the bake holds more tiles than the grid");
    for (std::uint32_t i = 0; i < count; ++i) {
        s = read_tile(in, layout, tiles);
        // Tiles already copied are freed by the list on this early return.
        if (!s) return s;
    }
    if (!in.at_end()) return Status::error("the bake has bytes past its last tile");
    // Walks the slots by index, so the order of tiles inside the bake does not affect the mesh.
    return assemble(layout, settings, tiles, out, stats);
}

std::unique_ptr<NavBackend> make_recast_nav_backend() { return std::make_unique<RecastNavBackend>(); }

}  // namespace engine
