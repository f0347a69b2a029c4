// From process start to the first frame of level 12, headless: the game's own program is started
// as a player's shell would start it, plays one frame and exits; timed from the fork to its exit,
// on every core and on two (CPUs 0 and 1, as `taskset -c 0,1` pins it). The zero-frame run is the
// start, the load and the exit alone, so the difference is what the first frame itself costs.
// Each line prints the median run and its ratio to the 100 ms we aim at.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kGoalSeconds = 0.1;

// A store folder of its own, so the runs leave the player's progress alone; removed at exit.
class DataDir {
public:
    DataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "convoy-startup-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~DataDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

const std::string& data_dir() {
    static const DataDir dir;
    return dir.path();
}

// One run of the program to its exit, in seconds; negative when it did not run cleanly.
double run_once(int cores, int frames) {
    const std::string frame_count = std::to_string(frames);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (cores > 0) {
            cpu_set_t cpus;
            CPU_ZERO(&cpus);
            for (int c = 0; c < cores; ++c) CPU_SET(c, &cpus);
            sched_setaffinity(0, sizeof cpus, &cpus);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(CONVOY_PROGRAM, "convoy", "--headless", "--level", "12", "--truck", "0", "--frames", frame_count.c_str(),
              "--data-dir", data_dir().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1;
}

// Arguments: the cores (0: all), the frames played.
void BM_StartToFirstFrame(benchmark::State& state) {
    if (data_dir().empty()) state.SkipWithError("no temporary folder");
    const int cores = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1));
    std::vector<double> runs;
    for (auto _ : state) {
        const double seconds = run_once(cores, frames);
        if (seconds < 0) {
            state.SkipWithError("the program did not run cleanly");
            break;
        }
        state.SetIterationTime(seconds);
        runs.push_back(seconds);
    }
    if (runs.empty()) return;
    std::sort(runs.begin(), runs.end());
    const double median = runs[runs.size() / 2];
    state.counters["median_ms"] = median * 1000;
    state.counters["goal_ratio"] = median / kGoalSeconds;
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgNames({"cores", "frames"})
    ->Args({0, 1})
    ->Args({2, 1})
    ->Args({0, 0})
    ->Args({2, 0})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace
