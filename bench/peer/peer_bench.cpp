// peer_bench: the peer workload on bare Bullet and through Convoy (its scenario runner, and code
// setting the wheels before every frame), each run in a process of its own, started in the same
// order every round. Prints each program's wall time and peak memory (medians over the rounds),
// Convoy's time over bare Bullet's, and the sanity checks, which must agree within the tolerance
// it states (it exits 1 when they do not).
//   peer_bench [--rounds N] [--no-items] [--workload FILE]
// The workload is read from ../shared/bench/peer-workload.txt beside the source tree when that
// exists, else from the copy in bench/peer/.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "convoy_run.h"
#include "peer_workload.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// How far Convoy's figures may stray from bare Bullet's. Both drive Bullet's raycast vehicle, but
// Convoy's wheels have one damper where Bullet's have two, its joints are stiffer and its solver
// always uses two friction directions (the workload leaves bare Bullet's cargo on one, where it
// creeps). The two paths match to centimetres for the first 20 s and then drift apart: a 240 s
// weave past patrols is chaotic, so one run may clip a patrol or jackknife where the other passes.
// The figures show each run did the same kind of work; the two Convoy drivers agree exactly.
constexpr double kDistanceShare = 0.35;
constexpr int kCargoSlack = 2;
constexpr int kTriggerSlack = 6;

struct Options {
    int rounds = 5;
    bool items = true;
    std::string workload;
    std::string run;  // a child's program
    std::string folder;
};

struct Program {
    std::string mode;
    std::string label;
};

const std::vector<Program> kPrograms = {
    {"bare", "bare Bullet"}, {"script", "Convoy, scenario script"}, {"api", "Convoy, inputs set in code"}};

struct Sample {
    peer::Figures figures;
    double process_seconds = 0;
    double peak_mib = 0;
};

std::optional<std::string> value_after(int& i, int argc, char** argv) {
    if (i + 1 >= argc) return std::nullopt;
    return std::string(argv[++i]);
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::optional<std::string> v;
        if (a == "--no-items") {
            o.items = false;
        } else if (a == "--rounds" && (v = value_after(i, argc, argv))) {
            o.rounds = std::atoi(v->c_str());
            if (o.rounds < 1) return false;
        } else if (a == "--workload" && (v = value_after(i, argc, argv))) {
            o.workload = *v;
        } else if (a == "--run" && (v = value_after(i, argc, argv))) {
            o.run = *v;
        } else if (a == "--folder" && (v = value_after(i, argc, argv))) {
            o.folder = *v;
        } else {
            return false;
        }
    }
    return true;
}

std::string find_workload() {
    const fs::path source = CONVOY_SOURCE_DIR;
    const fs::path shared = source.parent_path() / "shared" / "bench" / "peer-workload.txt";
    std::error_code ec;
    if (fs::exists(shared, ec)) return shared.string();
    return (source / "bench" / "peer" / "peer-workload.txt").string();
}

// A child: one program's run, its figures on one line.
int run_child(const Options& o) {
    peer::Workload w;
    std::string error;
    if (!peer::read_workload(o.workload, w, error)) {
        std::cerr << "peer_bench: " << error << '\n';
        return 2;
    }
    if (!o.items) w.drop_items();
    peer::Figures f;
    const auto driver = o.run == "script" ? peer::ConvoyDriver::Script : peer::ConvoyDriver::Api;
    if (!peer::run_convoy(w, driver, o.folder, f, error)) {
        std::cerr << "peer_bench: " << o.run << ": " << error << '\n';
        return 2;
    }
    peer::print_figures(f);
    return 0;
}

// Bare Bullet runs as a program of its own beside this one, so its memory is Bullet's alone.
bool spawn(const Options& o, const Program& p, Sample& out) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return false;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string program = p.mode == "bare" ? (fs::path(self).parent_path() / "peer_bare").string() : self;
    std::vector<std::string> args = {program, "--workload", o.workload};
    if (p.mode != "bare") args.insert(args.end(), {"--run", p.mode, "--folder", o.folder});
    if (!o.items) args.push_back("--no-items");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(pipe_ends[0]);
    if (spawned != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    out.process_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024;
    return peer::parse_figures(text, out.figures);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Summary {
    double process = 0, run = 0, peak = 0;
    peer::Figures figures;  // the last round's; every round gives the same
};

Summary summarise(const std::vector<Sample>& samples) {
    std::vector<double> process, run, peak;
    for (const Sample& s : samples) {
        process.push_back(s.process_seconds);
        run.push_back(s.figures.seconds);
        peak.push_back(s.peak_mib);
    }
    return {median(process), median(run), median(peak), samples.back().figures};
}

bool near(const peer::Figures& bare, const peer::Figures& convoy) {
    return std::fabs(convoy.distance - bare.distance) <= kDistanceShare * bare.distance &&
           std::abs(convoy.cargo_aboard - bare.cargo_aboard) <= kCargoSlack &&
           std::abs(convoy.enters - bare.enters) <= kTriggerSlack && std::abs(convoy.exits - bare.exits) <= kTriggerSlack;
}

bool same(const peer::Figures& a, const peer::Figures& b) {
    return a.distance == b.distance && a.cargo_aboard == b.cargo_aboard && a.enters == b.enters && a.exits == b.exits;
}

int run_parent(Options o) {
    if (o.workload.empty()) o.workload = find_workload();
    peer::Workload check;
    std::string error;
    if (!peer::read_workload(o.workload, check, error)) {
        std::cerr << "peer_bench: " << error << '\n';
        return 2;
    }
    char folder[] = "/tmp/peer_bench.XXXXXX";
    if (!mkdtemp(folder)) {
        std::cerr << "peer_bench: cannot make a folder in /tmp\n";
        return 2;
    }
    o.folder = folder;
    std::map<std::string, std::vector<Sample>> samples;
    bool failed = false;
    for (int round = 0; round < o.rounds && !failed; ++round) {
        for (const Program& p : kPrograms) {
            Sample s;
            if (!spawn(o, p, s)) {
                std::cerr << "peer_bench: the " << p.label << " run failed\n";
                failed = true;
                break;
            }
            samples[p.mode].push_back(s);
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (failed) return 2;

    std::printf("peer workload %s%s, %d rounds, medians\n", o.workload.c_str(), o.items ? "" : " (no items)", o.rounds);
    std::printf("%-28s %10s %8s %9s %11s %6s %7s %6s\n", "program", "process s", "run s", "peak MiB", "distance m",
                "cargo", "enters", "exits");
    std::map<std::string, Summary> sums;
    for (const Program& p : kPrograms) {
        const Summary s = summarise(samples[p.mode]);
        sums[p.mode] = s;
        std::printf("%-28s %10.3f %8.3f %9.1f %11.2f %6d %7d %6d\n", p.label.c_str(), s.process, s.run, s.peak,
                    s.figures.distance, s.figures.cargo_aboard, s.figures.enters, s.figures.exits);
    }
    const Summary& bare = sums["bare"];
    bool agree = true;
    for (const char* mode : {"script", "api"}) {
        const Summary& c = sums[mode];
        std::printf("Convoy %-6s over bare Bullet: %.2fx process wall, %.2fx run wall\n", mode, c.process / bare.process,
                    c.run / bare.run);
        agree = agree && near(bare.figures, c.figures);
    }
    const bool drivers_agree = same(sums["script"].figures, sums["api"].figures);
    std::printf("sanity, Convoy against bare Bullet (distance within %.0f %%, cargo within %d, enters and exits within "
                "%d): %s\n",
                kDistanceShare * 100, kCargoSlack, kTriggerSlack,
                agree ? "agree" : "DISAGREE (the paths parted: a jackknife or a patrol hit in one run only?)");
    std::printf("sanity, Convoy's script against its code driver (exactly): %s\n", drivers_agree ? "agree" : "DISAGREE");
    return agree && drivers_agree ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: peer_bench [--rounds N] [--no-items] [--workload FILE]\n";
        return 2;
    }
    if (!o.run.empty()) return run_child(o);
    return run_parent(o);
}
