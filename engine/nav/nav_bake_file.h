// NavBakeFile: navigation meshes baked ahead of play, each filed under the object path of its
// surface and its nav_bake_key, with a hash of its bytes. The bake tool writes one per scene; at
// run time only the index is read at first, and a mesh's bytes when a surface asks for them.
// Layout (native byte order, the machine that bakes is the one that plays): "CVNAVBK1", u32 count,
// per mesh {u32 path length, path, u64 key, u64 offset, u64 size, u64 bytes hash}, then the bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/status.h"

namespace engine {

struct NavBakedMesh {
    std::string path;  // the surface's object path
    std::uint64_t key = 0;
    std::vector<unsigned char> data;  // the backend's bake
};

class NavBakeFile {
public:
    struct Entry {
        std::string path;
        std::uint64_t key = 0;
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
        std::uint64_t hash = 0;
    };

    // Written whole to a temporary file beside file, then renamed over it.
    static Status write(const std::filesystem::path& file, const std::vector<NavBakedMesh>& meshes);

    // Reads the index; the message names the file and what is wrong with it.
    Status open(const std::filesystem::path& file);

    const std::filesystem::path& file() const { return m_file; }
    const std::vector<Entry>& entries() const { return m_entries; }
    const Entry* find(std::uint64_t key) const;
    bool has_path(const std::string& path) const;
    // The bytes of entry, checked against its hash.
    Status read(const Entry& entry, std::vector<unsigned char>& out) const;

private:
    std::filesystem::path m_file;
    std::vector<Entry> m_entries;
};

}  // namespace engine
