// convoy_navbake: bakes the navigation mesh of every enabled NavMeshSurface in one scene file, as
// the game would build it when the surface's level is switched on, into one .navbake file. The
// build runs it over each scene so the game loads its meshes instead of building them at start.
//   convoy_navbake ASSETS SCENE OUT   (SCENE relative to ASSETS, e.g. scenes/gameplay.json)
// The scene is loaded but never goes live, so no game script runs and no store is touched.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/engine_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "engine/nav/nav_bake_file.h"
#include "engine/nav/nav_mesh_surface.h"

namespace {

int fail(const std::string& message) {
    std::cerr << "convoy_navbake: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: convoy_navbake ASSETS SCENE OUT");
    const std::filesystem::path assets = argv[1];
    const std::filesystem::path scene_file = assets / argv[2];
    const std::filesystem::path out = argv[3];

    // The game's own set-up, so every component type of the scene is known, over these assets.
    setenv("CONVOY_ASSETS", assets.c_str(), 1);
    engine::World world;
    engine::Status s = app::install_engine(world);
    if (!s) return fail(s.message());
    engine::Scene scene(world, scene_file.stem().string(), -1);
    s = engine::SceneLoader(world).load(scene_file, scene);
    if (!s) return fail(s.message());

    std::vector<engine::NavBakedMesh> meshes;
    std::string error;
    scene.for_each_object([&](engine::GameObject& object) {
        auto* surface = object.get_component<engine::NavMeshSurface>();
        if (!surface || !surface->enabled() || !error.empty()) return;
        engine::NavBakedMesh mesh;
        engine::NavBuildStats stats;
        const engine::Status baked = surface->bake(mesh, stats);
        if (!baked) {
            error = scene_file.string() + ": " + object.path() + ": " + baked.message();
            return;
        }
        std::cout << "navbake: " << mesh.path << ": " << stats.polygons << " polygons in " << stats.tiles
                  << " tiles from " << stats.triangles << " triangles, " << mesh.data.size() << " bytes\n";
        meshes.push_back(std::move(mesh));
    });
    if (!error.empty()) return fail(error);
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    s = engine::NavBakeFile::write(out, meshes);
    if (!s) return fail(s.message());
    return 0;
}
