// A scenario script from any bytes, run against the menu scene: every line either runs or stops the
// script with its error, and no line crashes the game. Lines that would play long stretches of game
// time (autoplay, seconds, many frames, the gameplay scene's load) are left out to keep runs short.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "app/scenario_runner.h"
#include "app/script_words.h"
#include "engine/core/store.h"
#include "engine/core/world.h"
#include "fuzz_input.h"

namespace {

// What one input may cost: a few hundred menu frames and a few scene loads.
struct Budget {
    int frames = 600;
    int scenes = 3;
};

bool quick_line(const std::vector<std::string>& words, Budget& budget) {
    if (words.empty()) return true;
    const std::string& command = words[0];
    if (command == "autoplay" || command == "seconds") return false;
    if (command == "frames") {
        if (words.size() < 2) return true;
        // Whatever is not plain digits is the runner's to refuse; three characters cannot say much.
        const bool digits = words[1].find_first_not_of("0123456789") == std::string::npos;
        if (!digits) return words[1].size() <= 3;
        if (words[1].size() > 3) return false;
        budget.frames -= std::stoi(words[1]);
        return budget.frames >= 0;
    }
    if (command == "scene") return (words.size() < 2 || words[1] != "1") && --budget.scenes >= 0;
    return true;
}

bool quick_script(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    std::vector<std::string> words;
    Budget budget;
    while (std::getline(lines, line)) {
        words.clear();
        if (app::split_script_line(line, words) && !quick_line(words, budget)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script = fuzz::text(data, size);
    if (!quick_script(script)) return 0;
    // A fresh world and store each time, so one input's state never leaks into the next.
    const std::filesystem::path store_file = fuzz::scratch_dir() / "prefs.json";
    std::error_code ignored;
    std::filesystem::remove(store_file, ignored);
    engine::World world;
    if (!app::install_engine(world)) std::abort();
    world.set_store(std::make_unique<engine::Store>(store_file.string()));
    if (!world.load_scene(0)) std::abort();
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in(script);
    const int code = app::ScenarioRunner(world, 1.0 / 60, out, err).run(in, "fuzz.convoy");
    if (code != 0 && code != 2) std::abort();
    return 0;
}
