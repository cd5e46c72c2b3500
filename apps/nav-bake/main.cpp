// Bakes the navigation mesh of one scene of a source tree.
//
//   nav-bake <source root> <scene path> [output file]
//
// Without an output file the mesh goes where the scene's navigation settings say,
// inside the source tree.

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "apps/Usage.h"
#include "engine/nav/NavBakeTool.h"

namespace {

constexpr std::string_view Usage =
    "usage: nav-bake <source root> <scene path> [output file]\n"
    "  without an output file the mesh goes where the scene's navigation settings say\n";

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    if (apps::AsksForHelp(argc, argv)) return apps::ShowUsage(Usage);
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a.starts_with("-")) return apps::UsageError(Usage, "nav-bake: unknown argument " + a);
    }
    if (args.size() < 2 || args.size() > 3) return apps::UsageError(Usage);
    return engine::RunNavBaker(args);
}
