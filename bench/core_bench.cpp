// Frame cost with many per-frame components, and the cost of building a large scene from JSON.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/scene_loader.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace {

// A per-frame component doing a little work, as scenery does.
class Spinner : public engine::Component {
    CONVOY_COMPONENT(Spinner)

public:
    double speed = 90;
    void update() override {
        transform().rotate({0, speed * world().time().delta_time(), 0});
    }
};

void Spinner::reflect(engine::TypeBuilder<Spinner>& t) { t.field("speed", &Spinner::speed); }

void BM_FrameOf1000Objects(benchmark::State& state) {
    engine::World w;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& parent = w.create_object("Object" + std::to_string(i));
        parent.add_component<Spinner>();
        if (i % 4 == 0) w.create_object("Child", &parent).add_component<Spinner>();
    }
    w.frame(1.0 / 60);
    for (auto _ : state) w.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 1250);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

std::string big_scene(int objects) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < objects / 10; ++i) {
        if (i) text += ",";
        text += R"({"name": "Group)" + std::to_string(i) + R"(", "position": [1, 2, 3], "children": [)";
        for (int c = 0; c < 9; ++c) {
            if (c) text += ",";
            text += R"({"name": "Item)" + std::to_string(c) +
                    R"(", "rotation": [0, 90, 0], "components": [{"type": "Spinner", "speed": 45}]})";
        }
        text += "]}";
    }
    return text + "]}";
}

void BM_Load10000ObjectScene(benchmark::State& state) {
    const std::string text = big_scene(10000);
    for (auto _ : state) {
        engine::World w;
        w.types().add<Spinner>();
        auto scene = std::make_unique<engine::Scene>(w, "big", 1);
        engine::SceneLoader loader(w);
        if (!loader.load_text(text, "big.json", *scene)) state.SkipWithError("load failed");
        w.switch_to(std::move(scene));
        benchmark::DoNotOptimize(w.scene().roots().size());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Load10000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
