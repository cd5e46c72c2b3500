// Packs the content folder into the bundles and the package the game runs on,
// by the game's naming rules: tables and configs become raw files of the
// package (assets/<flat name>), everything else goes to its bundle in
// <package>/streamingassets with the manifest bundle.
//
//   packer [--folders] <content folder> <package folder>
//
// --folders writes bundles as folders instead of zip files (easier to read).

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "apps/Usage.h"
#include "engine/core/Log.h"
#include "game/boot/ResourcePacking.h"

namespace {

constexpr std::string_view Usage =
    "usage: packer [--folders] <content folder> <package folder>\n"
    "  --folders  write bundles as folders instead of zip files\n";

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    if (apps::AsksForHelp(argc, argv)) return apps::ShowUsage(Usage);
    bool zip = true;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--folders") {
            zip = false;
        } else if (a.starts_with("-")) {
            return apps::UsageError(Usage, "packer: unknown argument " + std::string(a));
        } else {
            args.emplace_back(a);
        }
    }
    if (args.size() != 2) return apps::UsageError(Usage);
    engine::PackResult r = ResourcePacking::Pack(args[0], args[1], zip);
    for (const std::string& w : r.warnings) engine::Log::Warning("packer: " + w);
    if (!r.ok) {
        for (const std::string& e : r.errors) engine::Log::Error("packer: " + e);
        return 1;
    }
    engine::Log::Infof("packer: {} bundles, {} raw files into {}", r.bundles.size(), r.rawFiles.size(), args[1]);
    return 0;
}
