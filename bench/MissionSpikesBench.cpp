// bench-libs:
// Mission 1 played on auto-play by the release game, headless and --fast, on a fresh data
// folder with one seed, its frames read from the game's --frame-stats file (apps/game/
// FrameStats.h). Over the steady frames of the fight (no scene load, no spawn): the slowest
// frame and the 99th percentile over the median ("max/median", "p99/median") and the heap
// allocations a frame ("allocs/frame"). The spawn frames and the load frames are reported
// on their own: their count, their slowest over the steady median and their allocations.
// The figures are of the frames' wall times; "cpu max/median" and "cpu p99/median" are of the
// main thread's CPU time in them (apart from the machine's other work and waits on the disk).
// Run from anywhere: the game program's path is built in.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct FrameRow {
    double us = 0;
    double cpu = 0;
    double allocs = 0;
    bool load = false;
    int spawn = 0;
    bool fight = false;
};

// The game's frame lines (the header line skipped); empty when the file is unreadable.
std::vector<FrameRow> ReadFrames(const std::filesystem::path& path) {
    std::vector<FrameRow> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long frame = 0;
        int load = 0, fight = 0;
        FrameRow r;
        if (fields >> frame >> r.us >> r.cpu >> r.allocs >> load >> r.spawn >> fight) {
            r.load = load != 0;
            r.fight = fight != 0;
            rows.push_back(r);
        }
    }
    return rows;
}

// The game's exit status, its output into `log`; -1 when it could not run.
int RunGame(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The value below which the share q of the sorted values lies (nearest rank).
double Rank(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const size_t at = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(at, 1, sorted.size()) - 1];
}

struct Figures {
    size_t frames = 0;
    double median = 0, p99 = 0, max = 0, allocs = 0;
};

// The frames' figures, of their wall times or (`cpu`) of their CPU times.
Figures Of(const std::vector<FrameRow>& rows, bool cpu = false) {
    Figures f;
    std::vector<double> times;
    for (const FrameRow& r : rows) {
        times.push_back(cpu ? r.cpu : r.us);
        f.allocs += r.allocs;
    }
    std::sort(times.begin(), times.end());
    f.frames = rows.size();
    f.median = Rank(times, 0.5);
    f.p99 = Rank(times, 0.99);
    f.max = times.empty() ? 0 : times.back();
    if (!rows.empty()) f.allocs /= static_cast<double>(rows.size());
    return f;
}

void MissionSpikes(benchmark::State& state) {
    std::vector<FrameRow> rows;
    for (auto _ : state) {
        char folder[] = "/tmp/mission-spikes-XXXXXX";
        if (!mkdtemp(folder)) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const std::filesystem::path dir(folder);
        const std::filesystem::path stats = dir / "frames.tsv";
        const int status = RunGame(
            {GAME_PROGRAM, "--fast", "--allow-offline", "--local-server", "--auto-play", "1", "--seed", "7",
             "--data-dir", (dir / "data").string(), "--frame-stats", stats.string()},
            dir / "log");
        rows = ReadFrames(stats);
        if (status != 0 || rows.empty()) {
            state.SkipWithError(("the game's run failed (exit " + std::to_string(status) + "), see " + folder).c_str());
            return;
        }
        std::filesystem::remove_all(dir);
    }
    std::vector<FrameRow> steady, spawns, loads;
    for (const FrameRow& r : rows) {
        if (r.load) loads.push_back(r);
        else if (r.spawn > 0) spawns.push_back(r);
        else if (r.fight) steady.push_back(r);
    }
    const Figures s = Of(steady), sp = Of(spawns), ld = Of(loads);
    if (s.frames == 0 || s.median <= 0) {
        state.SkipWithError("no steady fight frame in the run");
        return;
    }
    state.counters["max/median"] = s.max / s.median;
    state.counters["p99/median"] = s.p99 / s.median;
    state.counters["allocs/frame"] = s.allocs;
    const Figures c = Of(steady, true);
    if (c.median > 0) {
        state.counters["cpu max/median"] = c.max / c.median;
        state.counters["cpu p99/median"] = c.p99 / c.median;
    }
    state.counters["steady_frames"] = static_cast<double>(s.frames);
    state.counters["median_us"] = s.median;
    state.counters["spawn_frames"] = static_cast<double>(sp.frames);
    state.counters["spawn max/median"] = sp.max / s.median;
    state.counters["spawn allocs/frame"] = sp.allocs;
    state.counters["load_frames"] = static_cast<double>(ld.frames);
    state.counters["load max/median"] = ld.max / s.median;
}

}  // namespace

BENCHMARK(MissionSpikes)->Name("MissionSpikes")->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
