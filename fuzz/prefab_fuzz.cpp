// A prefab file from any bytes, instanced by a scene with overrides: the game's own prefabs sit
// beside it, so it may nest them (or itself).
#include <memory>

#include "app/engine_setup.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "fuzz_input.h"

namespace {

// The game's assets seen through links, with the prefabs folder a real one holding fuzz.json.
std::filesystem::path assets_copy(const std::filesystem::path& real) {
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::scratch_dir() / "assets";
    fs::create_directories(dir / "prefabs");
    for (const fs::directory_entry& e : fs::directory_iterator(real)) {
        if (e.path().filename() != "prefabs") fs::create_symlink(e.path(), dir / e.path().filename());
    }
    for (const fs::directory_entry& e : fs::directory_iterator(real / "prefabs")) {
        fs::create_symlink(e.path(), dir / "prefabs" / e.path().filename());
    }
    return dir;
}

constexpr const char* kScene =
    R"({"name": "fuzz", "objects": [{"prefab": "fuzz"}, {"prefab": "fuzz", "name": "Second", "position": [1, 2, 3]}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::World* world = [] {
        auto* w = new engine::World;
        if (!app::install_engine(*w)) std::abort();
        w->set_assets_dir(assets_copy(w->assets_dir()));
        return w;
    }();
    fuzz::write_file(world->assets_dir() / "prefabs" / "fuzz.json", fuzz::text(data, size));
    engine::Scene scene(*world, "fuzz", 9);
    (void)engine::SceneLoader(*world).load_text(kScene, "fuzz_scene.json", scene);
    return 0;
}
