// NavBakeLibrary: the baked navigation meshes a world may load, from every *.navbake file in its
// folders, opened at the first lookup (a file that cannot be read is logged once and skipped).
// A lookup is by the surface's nav_bake_key; a surface path that a file holds under another key
// is stale, which the caller logs before it builds at run time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/nav/nav_bake_file.h"

namespace engine {

class Log;

class NavBakeLibrary {
public:
    enum class Outcome { Found, Missing, Stale, Unreadable };
    struct Lookup {
        Outcome outcome = Outcome::Missing;
        std::vector<unsigned char> data;  // when Found
        std::filesystem::path file;        // where it was found
        std::string message;               // when Stale or Unreadable
    };

    // Earlier folders first; a folder that is not there is passed over.
    void set_folders(std::vector<std::filesystem::path> folders);
    const std::vector<std::filesystem::path>& folders() const { return m_folders; }

    Lookup find(const std::string& path, std::uint64_t key, Log& log);

private:
    void open_files(Log& log);

    std::vector<std::filesystem::path> m_folders;
    std::vector<NavBakeFile> m_files;
    bool m_opened = false;
};

}  // namespace engine
