/*
 * Writes a run as lines of text sealed by a checksum, and reads such text back into a Recording.
 * save and load only move bytes; text and parse hold the format and must change together. The
 * header line comes first and the checksum last, with the seed, rate, scene, store values, timed
 * actions and end line between. state_line uses the same hash to sum up a world, so that two runs
 * can be compared by one line.
 */
#include "app/recording.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/number_text.h"
#include "app/script_words.h"
#include "engine/core/game_object.h"
#include "engine/core/store.h"
#include "engine/core/world.h"

namespace app {
namespace {

constexpr std::string_view kMagic = "convoy-recording";
// The 64-bit FNV-1a start and prime. Changing either changes each checksum, so recordings already
// saved would be refused.
constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ull;
constexpr std::uint64_t kHashPrime = 0x100000001b3ull;

// Takes the hash so far, so calls can be chained over several pieces. The multiplication wraps, as
// unsigned arithmetic does.
std::uint64_t fold(std::uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) hash = (hash ^ c) * kHashPrime;
    return hash;
}

// Padded to 16 digits, so 255 gives 00000000000000ff; the seventeenth char is the terminator.
std::string hex(std::uint64_t v) {
    std::array<char, 17> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%016llx", static_cast<unsigned long long>(v));
    return buffer.data();
}

// to_chars gives the shortest text that reads back as the same value, where a stream would round
// to six digits. It writes no terminator, so the length comes from result.ptr.
template <typename T>
std::string exact(T v) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), result.ptr);
}

// The frame rates and frame lengths a run can have: the command line's, and a window's shortest.
bool fps_allowed(double fps) { return fps >= CommandLine::kMinFps && fps <= CommandLine::kMaxFps; }
// The longest frame is that of the lowest rate allowed. Zero and negative lengths are refused.
bool frame_allowed(double seconds) { return seconds > 0 && seconds <= 1 / CommandLine::kMinFps; }

bool store_type_known(const std::string& type) { return type == "int" || type == "float" || type == "string"; }

engine::Status at_line(const std::string& file, std::size_t number, const std::string& what) {
    return engine::Status::error(file + ":" + std::to_string(number) + ": " + what);
}

}  // namespace

// Replaces what was kept before. Keys come from the store itself, so each has a type to
// dereference.
void Recording::keep_store(const engine::Store& from) {
    store.clear();
    for (const std::string& key : from.keys()) {
        switch (*from.type_of(key)) {
            case engine::Store::Type::Int: store.push_back({"int", key, std::to_string(from.get_int(key))}); break;
            case engine::Store::Type::Float: store.push_back({"float", key, exact(from.get_float(key))}); break;
            case engine::Store::Type::String: store.push_back({"string", key, from.get_string(key)}); break;
        }
    }
}

// Sets values on top of what the store holds without clearing it. parse checks the type word but
// not the value, so a number that cannot be read becomes 0 here.
void Recording::fill_store(engine::Store& to) const {
    for (const StoreValue& v : store) {
        if (v.type == "int") to.set_int(v.key, parse_int(v.value).value_or(0));
        if (v.type == "float") to.set_float(v.key, static_cast<float>(parse_number(v.value).value_or(0)));
        if (v.type == "string") to.set_string(v.key, v.value);
    }
}

double Recording::frame_seconds(std::uint64_t frame_count) const {
    return frame_count < frames.size() ? frames[frame_count] : 1.0 / fps;
}

std::string Recording::text() const {
    std::ostringstream out;
    out << kMagic << ' ' << kVersion << '\n';
    out << "seed " << seed << '\n';
    out << "fps " << fps << '\n';
    out << "scene " << scene << '\n';
    for (const StoreValue& v : store) out << "store " << v.type << ' ' << script_word(v.key) << ' ' << script_word(v.value) << '\n';
    // Each frame's length after the actions that came before it, so the file reads in time order.
    std::size_t next = 0;
    // The cursor moves only forward, so events must be in frame order. Events at frames 0, 2 and 2
    // with three lengths come out as at 0, dt, dt, at 2, at 2, dt.
    const auto actions_until = [&](std::uint64_t frame) {
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            out << "at " << events[next].frame << ' ' << action_text(events[next].action) << '\n';
        }
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        actions_until(f);
        out << "dt " << exact(frames[f]) << '\n';
    }
    // Writes the actions left after the last length, which is all of them when no lengths were
    // kept.
    actions_until(UINT64_MAX);
    out << "end " << end_frame << ' ' << script_word(end_state) << '\n';
    // The checksum covers each byte before its own line, newlines included.
    const std::string body = out.str();
    return body + "checksum " + hex(fold(kHashStart, body)) + '\n';
}

// Works on a local Recording and moves it to out at the very end, so a refused file leaves out
// untouched.
engine::Status Recording::parse(const std::string& text, const std::string& file, Recording& out) {
    if (text.empty()) return engine::Status::error(file + ": empty, not a convoy recording");
    const std::size_t first_end = text.find('\n');
    std::vector<std::string> words;
    engine::Status s = split_script_line(text.substr(0, first_end), words);
    if (!s || words.size() != 2 || words[0] != kMagic) return at_line(file, 1, "not a convoy recording");
    // Tested before the checksum, so another version is named as such and its body is not read by
    // these rules.
    if (words[1] != std::to_string(kVersion)) {
        return at_line(file, 1, "a recording of version " + words[1] + "; this game plays version " +
                                    std::to_string(kVersion) + " only");
    }
    // The checksum first, so an edit reads as one whatever it broke.
    const std::size_t last_start = text.size() > 1 ? text.rfind('\n', text.size() - 2) + 1 : 0;
    // The search for the line's start begins before the final newline, so it finds the one that
    // ends the line above. With no such newline, npos + 1 wraps to 0 and the whole text is the
    // last line.
    const std::string last = text.substr(last_start);
    if (!text.ends_with('\n') || !last.starts_with("checksum ")) {
        return engine::Status::error(file + ": cut short (no checksum line at its end)");
    }
    const std::string body = text.substr(0, last_start);
    if (last != "checksum " + hex(fold(kHashStart, body)) + "\n") {
        return engine::Status::error(file + ": the checksum does not match: the file was changed after it was recorded");
    }
    std::istringstream in(body);
    std::string line;
    // The header was checked above; it is read past here, and counting starts at 1 so that errors
    // name the right line.
    std::getline(in, line);
    std::size_t number = 1;
    Recording r;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        s = split_script_line(line, words);
        if (!s) return at_line(file, number, s.message());
        if (ended) return at_line(file, number, "\"" + line + "\" after the end line");
        // A number that cannot be read fails the branch's condition and falls through to the
        // "cannot read" error at the end.
        if (words.size() == 2 && words[0] == "seed" && parse_unsigned(words[1])) {
            r.seed = *parse_unsigned(words[1]);
        } else if (words.size() == 2 && words[0] == "fps" && parse_number(words[1])) {
            r.fps = *parse_number(words[1]);
            if (!fps_allowed(r.fps)) return at_line(file, number, "frames per second out of range: " + words[1]);
        } else if (words.size() == 2 && words[0] == "dt" && parse_number(words[1])) {
            r.frames.push_back(*parse_number(words[1]));
            if (!frame_allowed(r.frames.back())) return at_line(file, number, "a frame length out of range: " + words[1]);
        } else if (words.size() == 2 && words[0] == "scene" && parse_int(words[1])) {
            r.scene = *parse_int(words[1]);
        } else if (words.size() == 4 && words[0] == "store") {
            if (!store_type_known(words[1])) return at_line(file, number, "unknown store type \"" + words[1] + "\"");
            r.store.push_back({words[1], words[2], words[3]});
        } else if (words.size() >= 3 && words[0] == "at" && parse_unsigned(words[1])) {
            Event e;
            e.frame = *parse_unsigned(words[1]);
            // The action is everything after the frame number, passed on unsplit so that
            // parse_action sees its quoting. "at" holds no digits, so the first match is the
            // number itself.
            s = parse_action(line.substr(line.find(words[1]) + words[1].size()), e.action);
            if (!s) return at_line(file, number, s.message());
            // Several actions may share a frame, but none may step back.
            if (!r.events.empty() && e.frame < r.events.back().frame) return at_line(file, number, "frames go backwards");
            r.events.push_back(std::move(e));
        } else if (words.size() == 3 && words[0] == "end" && parse_unsigned(words[1])) {
            r.end_frame = *parse_unsigned(words[1]);
            r.end_state = words[2];
            ended = true;
        } else {
            return at_line(file, number, "cannot read \"" + line + "\"");
        }
    }
    if (!ended) return engine::Status::error(file + ": no end line");
    // No lengths means a run at the fixed rate. Otherwise there must be one for each frame up to
    // the end.
    if (!r.frames.empty() && r.frames.size() != r.end_frame) {
        return engine::Status::error(file + ": the frame lengths cover " + std::to_string(r.frames.size()) +
                                     " frames, but the run ended at frame " + std::to_string(r.end_frame));
    }
    out = std::move(r);
    return engine::Status::ok();
}

engine::Status Recording::save(const std::filesystem::path& file) const {
    // Binary mode keeps newlines as they are; translated ones would no longer match the checksum,
    // as load reads raw bytes.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text();
    // Flushed before the test, so a write that fails late, such as on a full disk, is still
    // caught.
    out.flush();
    if (!out) return engine::Status::error("cannot write the recording \"" + file.string() + "\"");
    return engine::Status::ok();
}

engine::Status Recording::load(const std::filesystem::path& file, Recording& out) {
    std::error_code ec;
    // Refuses folders as well as missing files, since opening a folder can succeed on some
    // systems.
    if (!std::filesystem::is_regular_file(file, ec)) return engine::Status::error("cannot read the recording \"" + file.string() + "\"");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return engine::Status::error("cannot read the recording \"" + file.string() + "\"");
    return parse(text.str(), file.string(), out);
}

// Two worlds give the same line only if their frame counts and hashes agree. Objects are hashed in
// visiting order, so the same objects visited in another order give another hash.
std::string state_line(engine::World& world) {
    std::uint64_t hash = kHashStart;
    world.for_each_object([&](engine::GameObject& o) {
        const engine::Vec3 p = o.transform().position();
        const engine::Quat q = o.transform().rotation();
        // Hashes the bits of each double and not its rounded text, so a difference in the last bit
        // shows, and 0.0 differs from -0.0.
        for (double d : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) hash = (hash ^ std::bit_cast<std::uint64_t>(d)) * kHashPrime;
    });
    Recording values;
    values.keep_store(world.store());
    // The newline marks where one entry's value stops and the next entry's type begins.
    for (const Recording::StoreValue& v : values.store) hash = fold(fold(fold(hash, v.type), v.key), v.value + '\n');
    return "state: frame=" + std::to_string(world.frame_count()) + " hash=" + hex(hash);
}

}  // namespace app
