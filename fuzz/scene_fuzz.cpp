// A scene file from any bytes: the loader either builds the scene or names the fault; the game's
// own component types are registered so fields, references and prefabs are all reached.
#include <memory>

#include "app/engine_setup.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::World* world = [] {
        auto* w = new engine::World;
        if (!app::install_engine(*w)) std::abort();
        return w;
    }();
    engine::Scene scene(*world, "fuzz", 9);
    (void)engine::SceneLoader(*world).load_text(fuzz::text(data, size), "fuzz.json", scene);
    return 0;
}
