// Store: the persistent key/value table of saved progress and settings. Typed int, float and
// string values, one per key; reads of absent keys or through another type give that type's zero.
// Writes are visible at once; flush() makes them durable atomically (temporary file, flush, rename).
// A file-backed store holds a lock beside its file, so one running game at a time writes a folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/status.h"

namespace engine {

class Store {
public:
    enum class Type { Int, Float, String };

    // The largest store file read; anything bigger is no store of ours (a device, a stray file).
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    // In memory only: nothing is read or written (tests, demonstrations).
    Store() = default;
    // Backed by file, whose folder is created and locked ("<file>.lock") for the store's lifetime.
    // When another running game holds that lock nothing is read or written and refusal() says so.
    // A missing file is an empty store. One that cannot be read at all (not JSON, not a regular file,
    // over kMaxFileBytes) is moved aside under a new name and the store starts empty; one with some
    // unreadable values keeps the others, leaves a copy of itself aside and is rewritten without
    // them at the next flush. notice() then says what happened, which keys went and where the file is.
    explicit Store(std::filesystem::path file);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    int get_int(std::string_view key) const;
    float get_float(std::string_view key) const;
    std::string get_string(std::string_view key) const;
    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string value);
    bool has_key(std::string_view key) const;
    std::optional<Type> type_of(std::string_view key) const;
    std::vector<std::string> keys() const;  // sorted

    // Changed since the last flush.
    bool dirty() const { return m_dirty; }
    // Counts real changes, so a caller can wait for the next one before retrying a failed flush.
    std::uint64_t revision() const { return m_revision; }
    // Writes the whole table durably if it changed; an in-memory store only clears dirty.
    Status flush();
    const std::filesystem::path& file() const { return m_file; }
    // A message about the file found at start-up (moved aside, and why), empty when all was well.
    const std::string& notice() const { return m_notice; }
    // Why this store cannot be used at all (another running game holds its folder); empty otherwise.
    const std::string& refusal() const { return m_refusal; }

private:
    using Value = std::variant<int, float, std::string>;

    bool take_lock();
    void load();
    void set(std::string_view key, Value value);
    void set_aside(const std::string& problem);
    void keep_readable(const std::string& text, const std::vector<std::string>& dropped);

    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
    std::uint64_t m_revision = 0;
    int m_lock = -1;
    std::string m_notice;
    std::string m_refusal;
    // Why flush() must refuse: an unreadable file that could not be moved aside is still in place.
    std::string m_blocked;
};

}  // namespace engine
