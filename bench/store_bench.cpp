// Store benchmarks: what one changed key costs at the end of a frame (a durable save of the whole
// table, fsync included) at the game's size and at a much larger one, and what a plain read costs.
#include "engine/core/store.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

namespace {

namespace fs = std::filesystem;

// A scratch directory per run, removed afterwards.
class ScratchDir {
public:
    ScratchDir() : m_path(fs::temp_directory_path() / ("store_bench-" + std::to_string(::getpid()))) {
        fs::create_directories(m_path);
    }
    ~ScratchDir() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

void fill(engine::Store& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 3 == 0) store.set_int(key, i);
        if (i % 3 == 1) store.set_float(key, 0.1f * static_cast<float>(i));
        if (i % 3 == 2) store.set_string(key, "value " + std::to_string(i));
    }
}

void BM_SetOneKeyAndFlush(benchmark::State& state) {
    ScratchDir dir;
    engine::Store store(dir.path() / "store.json");
    fill(store, static_cast<int>(state.range(0)));
    int cash = 0;
    for (auto _ : state) {
        store.set_int("Cash", ++cash);
        if (!store.flush().is_ok()) state.SkipWithError("flush failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(store.file()));
}
BENCHMARK(BM_SetOneKeyAndFlush)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    engine::Store store;
    fill(store, 20);
    store.set_int("Cash", 12345);
    for (auto _ : state) benchmark::DoNotOptimize(store.get_int("Cash"));
}
BENCHMARK(BM_GetInt);

}  // namespace
