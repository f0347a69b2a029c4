// Frame cost with many per-frame components, the cost of building a large scene from JSON, and the
// per-frame reads a level makes of a big scene: a lookup by type and the world position of a deep part.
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

// A marker class the big scene holds once, after everything else, as the interface's canvas is.
class Marker : public engine::Component {
    CONVOY_COMPONENT(Marker)
};

void Marker::reflect(engine::TypeBuilder<Marker>&) {}

// 8,000 objects in twelve level groups, all but one hidden, each group's objects with a spinner.
void BM_FindObjectOfTypeIn8000Objects(benchmark::State& state) {
    engine::World w;
    for (int level = 0; level < 12; ++level) {
        engine::GameObject& group = w.create_object("Level" + std::to_string(level));
        for (int i = 0; i < 666; ++i) w.create_object("Prop", &group).add_component<Spinner>();
        group.set_active(level == 11);
    }
    w.create_object("Canvas").add_component<Marker>();
    w.frame(1.0 / 60);
    for (auto _ : state) benchmark::DoNotOptimize(w.find_object_of_type<Marker>());
}
BENCHMARK(BM_FindObjectOfTypeIn8000Objects)->Unit(benchmark::kNanosecond);

// The world position of a part six levels below a root that does not move between the reads.
void BM_WorldPositionSixDeep(benchmark::State& state) {
    engine::World w;
    engine::GameObject* o = &w.create_object("Root");
    for (int depth = 0; depth < 6; ++depth) {
        o = &w.create_object("Part", o);
        o->transform().set_local_position({1, 0.5, 2});
        o->transform().set_local_euler_angles({0, 30, 5});
    }
    for (auto _ : state) benchmark::DoNotOptimize(o->transform().position());
}
BENCHMARK(BM_WorldPositionSixDeep)->Unit(benchmark::kNanosecond);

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
