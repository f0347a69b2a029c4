// Store: the persistent key/value table of saved progress and settings. Typed int, float and
// string values, one per key; reads of absent keys or through another type give that type's zero.
// Writes are visible at once; flush() makes them durable atomically (temporary file, flush, rename).
#pragma once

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

    // In memory only: nothing is read or written (tests, demonstrations).
    Store() = default;
    // Backed by file. A missing file is an empty store. An unreadable one is moved aside under a new
    // name and the store starts empty; notice() then says what happened and where the file went.
    explicit Store(std::filesystem::path file);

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
    // Writes the whole table durably if it changed; an in-memory store only clears dirty.
    Status flush();
    const std::filesystem::path& file() const { return m_file; }
    // A message about the file found at start-up (moved aside, and why), empty when all was well.
    const std::string& notice() const { return m_notice; }

private:
    using Value = std::variant<int, float, std::string>;

    void load();
    void set(std::string_view key, Value value);
    void set_aside(const std::string& problem);

    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
    std::string m_notice;
    // Why flush() must refuse: an unreadable file that could not be moved aside is still in place.
    std::string m_blocked;
};

}  // namespace engine
