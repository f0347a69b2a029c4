// Recording: what a run was given and what the player did, so it plays again exactly: the format
// version, the seed, frames per second, the start scene, the store as it was at the start, every
// screen action with the frame it came before, the length of every frame when they were real time
// (a window's), and the frame and state the run ended on. Versioned text, one item a line, closed
// by a checksum of the lines above it, so a file from another version, cut short or edited is
// refused with the line at fault. Leans on ScreenAction and script_words for quoting.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/screen_action.h"
#include "engine/core/status.h"

namespace engine {
class Store;
class World;
}  // namespace engine

namespace app {

struct Recording {
    static constexpr int kVersion = 2;

    struct StoreValue {
        std::string type;   // "int", "float" or "string"
        std::string key;
        std::string value;  // as written: a whole number, the float's shortest exact text, the string
    };
    struct Event {
        std::uint64_t frame = 0;
        ScreenAction action;
    };

    std::uint64_t seed = 1;
    double fps = 60;
    int scene = 0;
    std::vector<StoreValue> store;
    std::vector<Event> events;
    // Seconds of each frame from the first, for a real-time run; empty when every frame was 1 / fps.
    std::vector<double> frames;
    std::uint64_t end_frame = 0;
    std::string end_state;  // the state line the run ended with

    // The store's values, to be put back by fill_store.
    void keep_store(const engine::Store& from);
    void fill_store(engine::Store& to) const;
    // The length of the frame after frame_count frames.
    double frame_seconds(std::uint64_t frame_count) const;

    std::string text() const;
    static engine::Status parse(const std::string& text, const std::string& file, Recording& out);
    engine::Status save(const std::filesystem::path& file) const;
    static engine::Status load(const std::filesystem::path& file, Recording& out);
};

// "state: frame=F hash=H": the frame count and a hash of every object's position and rotation, bit
// for bit, and of every stored value, so two runs compare exactly.
std::string state_line(engine::World& world);

}  // namespace app
