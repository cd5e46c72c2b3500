// Runs the wave script's authoring step on one mission scene and writes it back: every
// script node gathers its references and is named after its class and settings.
//
//   mission-author <content root> <scene path>
//
// The content root is a source tree (<root>/Assets/resourcex/...) or the resource folder
// itself (content/); the scene path is a resource path ("scenes/Mission1.corvex").

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "apps/Usage.h"
#include "game/missions/waves/MissionAuthoring.h"

namespace {

constexpr std::string_view Usage =
    "usage: mission-author <content root> <scene path>\n"
    "  runs the wave script's authoring step on the scene and writes it back when it changes\n";

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    if (apps::AsksForHelp(argc, argv)) return apps::ShowUsage(Usage);
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a.starts_with("-")) return apps::UsageError(Usage, "mission-author: unknown argument " + a);
    }
    if (args.size() != 2) return apps::UsageError(Usage);
    return MissionAuthoring::RunTool(args);
}
