// Store: the saved key/value table and its file. The file is JSON that keeps each value's type:
//   {"values": {"Cash": {"int": 5}, "Sound": {"float": 0.4}, "Panel": {"string": ""}}, "version": 1}
// Leans on nlohmann/json for the text and on POSIX calls (mkstemp, fsync, rename) for durability:
// the standard library has no fsync, and without it a crash can leave an empty file after rename.
// flock on "<file>.lock" keeps a second running game off the folder; the kernel drops it with us.
#include "engine/core/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;
// The same type as Store's table; spelled out here so the file helpers need no access to Store.
using Table = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

constexpr int kFormatVersion = 1;
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::string_view kTemporaryPattern = "XXXXXX";
constexpr std::string_view kLockSuffix = ".lock";
// The notice names this many dropped keys, then counts the rest.
constexpr std::size_t kNamedDroppedKeys = 10;
// Halfway between the largest float and infinity: larger doubles cannot become a finite float.
constexpr double kFloatLimit = 0x1.ffffffp127;

std::string errno_text(int error) { return std::generic_category().message(error); }

// A key or path quoted and escaped, so a message stays on one line whatever the name holds.
std::string escaped(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string io_error(const std::filesystem::path& file, std::string_view step, int error) {
    return "cannot save " + escaped(file.string()) + ": " + std::string(step) + ": " + errno_text(error);
}

std::filesystem::path directory_of(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// ---- floats ----

double shortest_as_double(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = 0.0;
    std::from_chars(text, end, result);
    return result;
}

// The float's shortest decimal text read as a double occasionally rounds to a neighbouring float
// (7.038531e-26 does), so the float is the one whose own shortest text gives back this double.
float float_from_double(double value) {
    const float nearest = static_cast<float>(value);
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (float candidate : {nearest, std::nextafter(nearest, -kInfinity), std::nextafter(nearest, kInfinity)}) {
        if (shortest_as_double(candidate) == value) return candidate;
    }
    return nearest;
}

// JSON has no NaN or infinity; those are kept as strings so one odd value cannot spoil the file.
Json float_to_json(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return shortest_as_double(value);
}

std::optional<float> float_from_json(const Json& slot) {
    if (slot.is_string()) {
        const auto& text = slot.get_ref<const std::string&>();
        if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (text == "inf") return std::numeric_limits<float>::infinity();
        if (text == "-inf") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!slot.is_number()) return std::nullopt;
    const double value = slot.get<double>();
    if (!(std::fabs(value) < kFloatLimit)) return std::nullopt;
    return float_from_double(value);
}

std::optional<int> int_from_json(const Json& slot) {
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    if (slot.is_number_unsigned()) {
        const auto value = slot.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(kMax)) return std::nullopt;
        return static_cast<int>(value);
    }
    if (!slot.is_number_integer()) return std::nullopt;
    const auto value = slot.get<std::int64_t>();
    if (value < kMin || value > kMax) return std::nullopt;
    return static_cast<int>(value);
}

// ---- the file's text ----

std::string to_text(const Table& values) {
    Json table = Json::object();
    for (const auto& [key, value] : values) {
        Json slot = Json::object();
        if (const int* i = std::get_if<int>(&value)) slot["int"] = *i;
        if (const float* f = std::get_if<float>(&value)) slot["float"] = float_to_json(*f);
        if (const std::string* s = std::get_if<std::string>(&value)) slot["string"] = *s;
        table[key] = std::move(slot);
    }
    Json document = {{"version", kFormatVersion}, {"values", std::move(table)}};
    // Text that is not UTF-8 cannot go into JSON; replacing it keeps every other value saveable.
    return document.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// One value from {"int": 5}, {"float": 0.4} or {"string": "..."}; the problem is named otherwise.
std::optional<std::variant<int, float, std::string>> value_from_json(const std::string& key, const Json& slot,
                                                                     std::string& problem) {
    const std::string where = " for key " + escaped(key);
    if (!slot.is_object() || slot.size() != 1) {
        problem = "expected one of {\"int\": ...}, {\"float\": ...}, {\"string\": ...}" + where;
        return std::nullopt;
    }
    const auto only = slot.begin();
    const std::string& type = only.key();
    const Json& content = only.value();
    if (type == "int") {
        if (auto value = int_from_json(content)) return *value;
        problem = "not a 32-bit integer" + where;
    } else if (type == "float") {
        if (auto value = float_from_json(content)) return *value;
        problem = "not a float number" + where;
    } else if (type == "string") {
        if (content.is_string()) return content.get<std::string>();
        problem = "not a string" + where;
    } else {
        problem = "unknown value type " + escaped(type) + where;
    }
    return std::nullopt;
}

// The values of a store file whose layout is sound; a value that cannot be read is left out and
// named in dropped ("not a string for key ..."), so one bad value does not cost the others.
std::optional<Table> table_from_text(const std::string& text, std::vector<std::string>& dropped, std::string& problem) {
    if (text.empty()) {
        problem = "the file is empty";
        return std::nullopt;
    }
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& error) {
        // Not only syntax: a number beyond the double range (1e400) throws out_of_range.
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and what.
        const std::string_view what = error.what();
        const std::size_t tag_end = what.find("] ");
        problem = std::string(tag_end == std::string_view::npos ? what : what.substr(tag_end + 2));
        return std::nullopt;
    }
    if (!document.is_object()) {
        problem = "the top level is not an object";
        return std::nullopt;
    }
    const auto version = document.find("version");
    if (version == document.end() || *version != kFormatVersion) {
        problem = "\"version\" is missing or not " + std::to_string(kFormatVersion);
        return std::nullopt;
    }
    const auto values = document.find("values");
    if (values == document.end() || !values->is_object()) {
        problem = "\"values\" is missing or not an object";
        return std::nullopt;
    }
    Table table;
    for (const auto& [key, slot] : values->items()) {
        std::string unreadable;
        auto value = value_from_json(key, slot, unreadable);
        if (value) {
            table.emplace(key, std::move(*value));
        } else {
            dropped.push_back(std::move(unreadable));
        }
    }
    return table;
}

// ---- files ----

// Empty for a regular file, else what it is, for the message.
std::string irregular_kind(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string size_problem() {
    return "it is larger than " + std::to_string(Store::kMaxFileBytes / (1024 * 1024)) + " MiB";
}

std::string irregular_problem(const std::string& kind) { return "it is " + kind + ", not a regular file"; }

enum class Found { Nothing, Text, Unreadable };

// Reads the store file if it is a regular file of a sane size. A FIFO or a device (even through a
// symlink) is refused before it is opened, and opened without blocking in case it was swapped in.
Found read_store_file(const std::filesystem::path& file, std::string& text, std::string& problem) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        // No file, or a path through something that is not a directory: nothing was ever saved here.
        if (errno == ENOENT || errno == ENOTDIR) return Found::Nothing;
        problem = "cannot read it: " + errno_text(errno);
        return Found::Unreadable;
    }
    if (std::string kind = irregular_kind(info.st_mode); !kind.empty()) {
        problem = irregular_problem(kind);
        return Found::Unreadable;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        problem = "cannot read it: " + errno_text(errno);
        return Found::Unreadable;
    }
    if (::fstat(fd, &info) != 0) problem = "cannot read it: " + errno_text(errno);
    if (problem.empty() && !S_ISREG(info.st_mode)) problem = irregular_problem(irregular_kind(info.st_mode));
    if (problem.empty() && static_cast<std::uintmax_t>(info.st_size) > Store::kMaxFileBytes) problem = size_problem();
    char buffer[16384];
    while (problem.empty()) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = "cannot read it: " + errno_text(errno);
        } else {
            text.append(buffer, static_cast<std::size_t>(got));
            // It may grow while we read.
            if (text.size() > Store::kMaxFileBytes) problem = size_problem();
        }
    }
    ::close(fd);
    return problem.empty() ? Found::Text : Found::Unreadable;
}

int write_fully(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t put = ::write(fd, data.data(), data.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        data.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

// Writes, syncs and closes the temporary file; returns 0 or the errno, naming the failed step.
int fill_temporary(int fd, std::string_view text, std::string& step) {
    step = "writing";
    int error = write_fully(fd, text);
    if (error == 0) {
        step = "syncing";
        error = ::fsync(fd) == 0 ? 0 : errno;
    }
    // close() can be the first to report a failed write on some file systems.
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (error == 0 && closed != 0) {
        step = "closing";
        error = closed;
    }
    return error;
}

// Makes the rename itself durable. Some file systems cannot sync a directory and say so; that
// is no failure of ours.
int sync_directory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error == EINVAL || error == ENOTSUP ? 0 : error;
}

// The file is written under a unique temporary name beside the target, synced, then renamed over
// it: a crash at any point leaves the old file or the new one, never a mix.
Status write_atomically(const std::filesystem::path& file, std::string_view text) {
    const std::filesystem::path directory = directory_of(file);
    std::error_code made;
    std::filesystem::create_directories(directory, made);
    if (made) return Status::error(io_error(file, "creating " + escaped(directory.string()), made.value()));

    std::string name = file.string() + std::string(kTemporaryInfix) + std::string(kTemporaryPattern);
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return Status::error(io_error(file, "creating a temporary file", errno));

    std::string step;
    int error = fill_temporary(fd, text, step);
    if (error == 0 && ::rename(name.c_str(), file.c_str()) != 0) {
        error = errno;
        step = "renaming";
    }
    if (error != 0) {
        ::unlink(name.c_str());
        return Status::error(io_error(file, step + " " + escaped(name), error));
    }
    error = sync_directory(directory);
    if (error != 0) return Status::error(io_error(file, "syncing " + escaped(directory.string()), error));
    return Status::ok();
}

// A name mkstemp could have made from our pattern: the prefix and six letters or digits.
bool temporary_name(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kTemporaryPattern.size() || !name.starts_with(prefix)) return false;
    const std::string_view tail = name.substr(prefix.size());
    return std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// A writer killed between creating its temporary file and renaming it leaves that file behind.
// Such a file is never the store, only a half copy of it. Called only while holding the folder's
// lock, so no live writer owns one; only regular files of exactly our pattern go.
void remove_leftover_temporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + std::string(kTemporaryInfix);
    std::error_code error;
    std::filesystem::directory_iterator it(directory_of(file), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (!temporary_name(it->path().filename().string(), prefix)) continue;
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(it->symlink_status(ignored))) continue;
        std::filesystem::remove(it->path(), ignored);
    }
}

// A durable copy of the file's text under a name nobody uses; returns 0 or the errno.
int write_copy(const std::filesystem::path& copy, std::string_view text) {
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    std::string step;
    const int error = fill_temporary(fd, text, step);
    if (error != 0) {
        ::unlink(copy.c_str());
        return error;
    }
    return sync_directory(directory_of(copy));
}

// "a; b; c" with the first kNamedDroppedKeys problems and a count of the rest.
std::string dropped_list(const std::vector<std::string>& dropped) {
    std::string list;
    for (std::size_t i = 0; i < dropped.size() && i < kNamedDroppedKeys; ++i) list += (i ? "; " : "") + dropped[i];
    if (dropped.size() > kNamedDroppedKeys) list += "; and " + std::to_string(dropped.size() - kNamedDroppedKeys) + " more";
    return list;
}

std::string local_timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// "<name>.unreadable-<time>", then "-2", "-3"... so an earlier bad file is never replaced.
std::filesystem::path free_aside_name(const std::filesystem::path& file) {
    const std::string base = file.string() + ".unreadable-" + local_timestamp();
    std::filesystem::path candidate = base;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, error)); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

bool same_value(const std::variant<int, float, std::string>& a, const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    // Bitwise for floats: -0 differs from 0 and a NaN equals itself, as the file would see them.
    if (const float* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

Store::Store(std::filesystem::path file) : m_file(std::move(file)) { load(); }

Store::~Store() {
    if (m_lock >= 0) ::close(m_lock);
}

int Store::get_int(std::string_view key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return 0;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : 0;
}

float Store::get_float(std::string_view key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return 0.0f;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : 0.0f;
}

std::string Store::get_string(std::string_view key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return {};
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

void Store::set_int(std::string_view key, int value) { set(key, value); }
void Store::set_float(std::string_view key, float value) { set(key, value); }
void Store::set_string(std::string_view key, std::string value) { set(key, std::move(value)); }

bool Store::has_key(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::optional<Store::Type> Store::type_of(std::string_view key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    // Type lists the alternatives in the variant's order.
    return static_cast<Type>(it->second.index());
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> names;
    names.reserve(m_values.size());
    for (const auto& entry : m_values) names.push_back(entry.first);
    return names;
}

Status Store::flush() {
    if (!m_dirty) return Status::ok();
    if (m_file.empty()) {
        m_dirty = false;
        return Status::ok();
    }
    if (!m_blocked.empty()) return Status::error(m_blocked);
    // The folder may have been missing or read-only at start; the lock comes before the first write.
    if (!take_lock()) return Status::error(m_blocked);
    Status written = write_atomically(m_file, to_text(m_values));
    if (written) m_dirty = false;
    return written;
}

void Store::set(std::string_view key, Value value) {
    const auto it = m_values.find(key);
    if (it != m_values.end() && same_value(it->second, value)) return;
    if (it != m_values.end()) {
        it->second = std::move(value);
    } else {
        m_values.emplace(std::string(key), std::move(value));
    }
    m_dirty = true;
    ++m_revision;
}

// True when this store may write its folder: it holds the lock, or there is no lock to be had
// (no folder, a file system without locks: the write itself will say what is wrong). False only
// when another running game holds it; the store is then refused.
bool Store::take_lock() {
    if (m_lock >= 0) return true;
    if (!m_refusal.empty()) return false;
    const std::filesystem::path directory = directory_of(m_file);
    std::error_code made;
    std::filesystem::create_directories(directory, made);
    if (made) return true;
    const std::string lock = m_file.string() + std::string(kLockSuffix);
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_lock = fd;
        return true;
    }
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) return true;
    m_refusal = "store file " + escaped(m_file.string()) + " is in use by another running game (it holds " +
                escaped(lock) + ")";
    m_blocked = "cannot save " + escaped(m_file.string()) + ": another running game holds " + escaped(lock);
    return false;
}

void Store::load() {
    if (!take_lock()) return;
    // Without the lock another game may be mid-save: its temporary file is not ours to remove.
    if (m_lock >= 0) remove_leftover_temporaries(m_file);
    std::string text;
    std::string problem;
    const Found found = read_store_file(m_file, text, problem);
    if (found == Found::Nothing) return;
    if (found == Found::Unreadable) {
        set_aside(problem);
        return;
    }
    std::vector<std::string> dropped;
    auto values = table_from_text(text, dropped, problem);
    if (!values) {
        set_aside(problem);
        return;
    }
    m_values = std::move(*values);
    if (!dropped.empty()) keep_readable(text, dropped);
}

// The file is kept whole under a new name, and the store goes on with what it could read. The next
// flush rewrites the file without the dropped values, so the next start does not copy it again.
void Store::keep_readable(const std::string& text, const std::vector<std::string>& dropped) {
    const std::string what = "store file " + escaped(m_file.string()) + " has " + std::to_string(dropped.size()) +
                             " unreadable value" + (dropped.size() == 1 ? "" : "s") + " (" + dropped_list(dropped) +
                             "); kept the other " + std::to_string(m_values.size());
    const std::filesystem::path copy = free_aside_name(m_file);
    const int error = write_copy(copy, text);
    if (error == 0) {
        m_notice = what + ", copied the file to " + escaped(copy.string()) + " and dropped those keys";
        m_dirty = true;
        ++m_revision;
        return;
    }
    // Saving now would replace the only copy of the dropped values, so saves are refused instead.
    m_notice = what + " but could not copy the file aside (" + errno_text(error) + "); will not overwrite it";
    m_blocked = "cannot save " + escaped(m_file.string()) +
                ": it holds values that could not be read nor copied aside";
}

void Store::set_aside(const std::string& problem) {
    const std::string what = "store file " + escaped(m_file.string()) + " is unreadable (" + problem + ")";
    const std::filesystem::path aside = free_aside_name(m_file);
    std::error_code error;
    std::filesystem::rename(m_file, aside, error);
    if (!error) {
        m_notice = what + "; moved it to " + escaped(aside.string()) + " and started from defaults";
        return;
    }
    // Saving now would replace the only copy of the old progress, so saves are refused instead.
    m_notice = what + " and could not be moved aside (" + error.message() +
               "); started from defaults and will not overwrite it";
    m_blocked = "cannot save " + escaped(m_file.string()) +
                ": it holds an unreadable store that could not be moved aside";
}

}  // namespace engine
