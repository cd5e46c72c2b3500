// Bakes the navigation mesh of one scene of a source tree.
//
//   nav-bake <source root> <scene path> [output file]
//
// Without an output file the mesh goes where the scene's navigation settings say,
// inside the source tree.

#include <csignal>
#include <string>
#include <vector>

#include "engine/nav/NavBakeTool.h"

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    return engine::RunNavBaker(std::vector<std::string>(argv + 1, argv + argc));
}
