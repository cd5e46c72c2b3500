// Bakes the navigation mesh of one scene of a source tree.
//
//   nav-bake <source root> <scene path> [output file]
//
// Without an output file the mesh goes where the scene's navigation settings say,
// inside the source tree.

#include <csignal>
#include <string_view>

#include "apps/Usage.h"
#include "engine/nav/NavBakeTool.h"

namespace {

constexpr std::string_view Usage =
    "usage: nav-bake <source root> <scene path> [output file]\n"
    "  without an output file the mesh goes where the scene's navigation settings say\n";

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    return apps::RunWithPositionalArgs(argc, argv, "nav-bake", Usage, 2, 3, engine::RunNavBaker);
}
