// bench-libs: engine_core
// The game binary started offline on the bundled package and run to the main
// city: wall time per start, and the peak resident memory of the child.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path GameBinary() {
    // bench/bench_Boot -> apps/game in the same build folder.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "apps" / "game";
}

bool RunToMainCity(const std::filesystem::path& game, const std::filesystem::path& data) {
    // A new device reaches the main city only with a server to log in to: the game's own
    // in-memory one, as every other run of the game here uses.
    std::vector<std::string> args = {game.string(), "--fast",  "--allow-offline", "--local-server", "--frames",
                                     "1200",        "--until", "main-city",       "--data-dir",     data.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void GameStartToMainCity(benchmark::State& state) {
    const std::filesystem::path game = GameBinary();
    if (!std::filesystem::exists(game)) {
        state.SkipWithError("apps/game is not built");
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench-boot-data";
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        if (!RunToMainCity(game, data)) {
            state.SkipWithError("the game did not reach the main city");
            break;
        }
    }
    std::filesystem::remove_all(data);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(GameStartToMainCity)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
