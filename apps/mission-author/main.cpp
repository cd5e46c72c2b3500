// Runs the wave script's authoring step on one mission scene and writes it back: every
// script node gathers its references and is named after its class and settings.
//
//   mission-author <content root> <scene path>
//
// The content root is a source tree (<root>/Assets/resourcex/...) or the resource folder
// itself (content/); the scene path is a resource path ("scenes/Mission1.corvex").

#include <csignal>
#include <string_view>

#include "apps/Usage.h"
#include "game/missions/waves/MissionAuthoring.h"

namespace {

constexpr std::string_view Usage =
    "usage: mission-author <content root> <scene path>\n"
    "  runs the wave script's authoring step on the scene and writes it back when it changes\n";

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    return apps::RunWithPositionalArgs(argc, argv, "mission-author", Usage, 2, 2, MissionAuthoring::RunTool);
}
