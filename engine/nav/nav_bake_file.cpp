/*
 * Keeps many baked meshes in one file: a header, an index, then the meshes' bytes back to back in
 * index order. write() lays this out, open() reads and checks the index alone, and read() opens
 * the file again to fetch one mesh and verify its hash. find() and read() depend on what open()
 * stored, so it comes first. Numbers are stored as they lie in memory, so writer and reader must
 * share a byte order.
 */
#include "engine/nav/nav_bake_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/nav/nav_hash.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'C', 'V', 'N', 'A', 'V', 'B', 'K', '1'};
// Far beyond any scene: a count or length past these is a damaged file, not a big one.
constexpr std::uint32_t kMaxEntries = 100000;
constexpr std::uint32_t kMaxPath = 4096;

std::uint64_t hash_of(const std::vector<unsigned char>& data) {
    NavHash h;
    h.add_bytes(data.data(), data.size());
    return h.value();
}

// The type of value sets how many bytes are written, hence the casts to fixed-width types at the
// calls; Reader::get() must be given the same type.
template <class T>
void put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

class Reader {
public:
    explicit Reader(std::ifstream& in) : m_in(in) {}

    template <class T>
    bool get(T& value) {
        return static_cast<bool>(m_in.read(reinterpret_cast<char*>(&value), sizeof value));
    }
    // Allocates size bytes before reading, so the caller bounds size first, as open() does with
    // kMaxPath.
    bool get(std::string& text, std::uint32_t size) {
        text.resize(size);
        return static_cast<bool>(m_in.read(text.data(), size));
    }

private:
    std::ifstream& m_in;
};

}  // namespace

Status NavBakeFile::write(const std::filesystem::path& file, const std::vector<NavBakedMesh>& meshes) {
    std::string index(kMagic, sizeof kMagic);
    put(index, static_cast<std::uint32_t>(meshes.size()));
    // Offsets count from the start of the file, so the whole index is measured before any is
    // written. The header takes 12 bytes and an entry with a 6-byte path takes 4 + 6 + 32 = 42, so
    // a lone mesh starts at 54. A new index field must be added to this sum too.
    std::size_t index_size = index.size();
    for (const NavBakedMesh& m : meshes) index_size += sizeof(std::uint32_t) + m.path.size() + 4 * sizeof(std::uint64_t);
    std::uint64_t offset = index_size;
    for (const NavBakedMesh& m : meshes) {
        put(index, static_cast<std::uint32_t>(m.path.size()));
        index += m.path;
        put(index, m.key);
        put(index, offset);
        put(index, static_cast<std::uint64_t>(m.data.size()));
        put(index, hash_of(m.data));
        offset += m.data.size();
    }

    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(index.data(), static_cast<std::streamsize>(index.size()));
        for (const NavBakedMesh& m : meshes) {
            out.write(reinterpret_cast<const char*>(m.data.data()), static_cast<std::streamsize>(m.data.size()));
        }
        // Closing flushes what is still buffered, so the test after it also catches a write that
        // fails only then. The old file is untouched until the rename.
        out.close();
        if (!out) return Status::error("cannot write " + temporary.string());
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) return Status::error("cannot write " + file.string() + ": " + ec.message());
    return Status::ok();
}

Status NavBakeFile::open(const std::filesystem::path& file) {
    m_file = file;
    // Entries are stored again only once the whole index has passed, so a failed open leaves none
    // to find.
    m_entries.clear();
    const std::string where = file.string();
    std::error_code ec;
    const std::uintmax_t file_size = std::filesystem::file_size(file, ec);
    if (ec) return Status::error("cannot read " + where + ": " + ec.message());
    std::ifstream in(file, std::ios::binary);
    if (!in) return Status::error("cannot open " + where);
    Reader r(in);
    char magic[sizeof kMagic];
    if (!r.get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        return Status::error(where + " is not a file of baked navigation meshes");
    }
    std::uint32_t count = 0;
    if (!r.get(count) || count > kMaxEntries) return Status::error(where + ": the index is damaged");
    std::vector<Entry> entries(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry& e = entries[i];
        std::uint32_t path_size = 0;
        const bool read = r.get(path_size) && path_size <= kMaxPath && r.get(e.path, path_size) && r.get(e.key) &&
                          r.get(e.offset) && r.get(e.size) && r.get(e.hash);
        // Subtracting avoids a sum that could wrap around: in a 100-byte file, offset 90 leaves
        // 10, so size 20 is refused. The offset test must come first to keep the difference from
        // going below zero.
        if (!read || e.offset > file_size || e.size > file_size - e.offset) {
            return Status::error(where + ": entry " + std::to_string(i) + " of the index is damaged");
        }
    }
    m_entries = std::move(entries);
    return Status::ok();
}

// Returns the first match if keys repeat; the pointer holds until the next open().
const NavBakeFile::Entry* NavBakeFile::find(std::uint64_t key) const {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [key](const Entry& e) { return e.key == key; });
    return it == m_entries.end() ? nullptr : &*it;
}

bool NavBakeFile::has_path(const std::string& path) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.path == path; });
}

// Fills out only after the hash matches, so on an error it is empty.
Status NavBakeFile::read(const Entry& entry, std::vector<unsigned char>& out) const {
    out.clear();
    const std::string where = m_file.string() + " (" + entry.path + ")";
    std::ifstream in(m_file, std::ios::binary);
    if (!in) return Status::error("cannot open " + where);
    std::vector<unsigned char> data(static_cast<std::size_t>(entry.size));
    in.seekg(static_cast<std::streamoff>(entry.offset));
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
        return Status::error(where + " ends early");
    }
    if (hash_of(data) != entry.hash) return Status::error(where + " is damaged: its bytes do not match their hash");
    out = std::move(data);
    return Status::ok();
}

}  // namespace engine
