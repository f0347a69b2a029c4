/*
 * Scans the folders for baked navigation files, opens their indexes and answers lookups for one
 * mesh at a time. The first find triggers open_files, which keeps each readable index in m_files;
 * mesh bytes are read from disk only for a matching key. Folder order, then sorted file name,
 * decides which file is tried first.
 */
#include "engine/nav/nav_bake_library.h"

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kExtension = ".navbake";

std::vector<std::filesystem::path> bake_files_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives no files; an error midway ends the scan and
    // keeps the files found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == kExtension) files.push_back(it->path());
    }
    // Directory order is the file system's: sorted, every run reads the same files in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void NavBakeLibrary::set_folders(std::vector<std::filesystem::path> folders) {
    m_folders = std::move(folders);
    // Dropping the opened indexes and the flag makes the next find scan the new folders.
    m_files.clear();
    m_opened = false;
}

void NavBakeLibrary::open_files(Log& log) {
    m_opened = true;
    for (const std::filesystem::path& folder : m_folders) {
        for (const std::filesystem::path& file : bake_files_in(folder)) {
            NavBakeFile bake;
            const Status s = bake.open(file);
            if (!s) {
                log.write("nav: passing over baked navigation meshes: " + s.message());
                continue;
            }
            m_files.push_back(std::move(bake));
        }
    }
}

NavBakeLibrary::Lookup NavBakeLibrary::find(const std::string& path, std::uint64_t key, Log& log) {
    if (!m_opened) open_files(log);
    Lookup result;
    for (const NavBakeFile& file : m_files) {
        const NavBakeFile::Entry* entry = file.find(key);
        if (!entry) continue;
        const Status s = file.read(*entry, result.data);
        result.file = file.file();
        if (s) {
            result.outcome = Outcome::Found;
            return result;
        }
        // A damaged copy does not end the search: a later file may hold the same key in readable
        // form.
        result.outcome = Outcome::Unreadable;
        result.message = s.message();
    }
    // The key itself was on file, so damage is reported ahead of any stale entry for the path.
    if (result.outcome == Outcome::Unreadable) return result;
    for (const NavBakeFile& file : m_files) {
        if (!file.has_path(path)) continue;
        result.outcome = Outcome::Stale;
        result.message = file.file().string() + " was baked from other geometry or settings";
        return result;
    }
    return result;
}

}  // namespace engine
