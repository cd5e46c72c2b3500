// Prints the text of a resource file the way the game reads it: the update
// folder's copy first, then the package's entry (unscrambled, decoded to UTF-8).
//
//   resdump --data <package folder or zip> [--persistent <folder>] [--ignore-update] <resource path>
//
// Exit code 1 when neither has the file.

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "apps/Usage.h"
#include "engine/core/Log.h"
#include "engine/text/Paths.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcesDatabase.h"

namespace {

constexpr std::string_view Usage =
    "usage: resdump --data <package folder or zip> [--persistent <folder>] [--ignore-update] <resource path>\n"
    "  prints the resource's text: the update folder's copy first, then the package's entry\n"
    "  (exit status 1 when neither has the file)\n";

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    if (apps::AsksForHelp(argc, argv)) return apps::ShowUsage(Usage);
    std::string data, persistent, path;
    bool ignoreUpdate = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if ((a == "--data" || a == "--persistent") && i + 1 < argc) {
            (a == "--data" ? data : persistent) = argv[++i];
        } else if (a == "--ignore-update") {
            ignoreUpdate = true;
        } else if (path.empty() && !a.empty() && a[0] != '-') {
            path = a;
        } else {
            return apps::UsageError(Usage, "resdump: unknown argument " + std::string(a));
        }
    }
    if (data.empty() || path.empty()) return apps::UsageError(Usage);
    engine::Paths::SetDataPath(data);
    engine::Paths::SetPersistentPath(persistent);
    PathUtility::Init();
    try {
        if (!ResourcesDatabase::GetResourceData(path, ignoreUpdate)) {
            engine::Log::Errorf("resdump: no resource file {}", path);
            return 1;
        }
        const std::string text = ResourcesDatabase::GetResourceText(path, ignoreUpdate);
        std::fwrite(text.data(), 1, text.size(), stdout);
    } catch (const std::exception& e) {
        engine::Log::Errorf("resdump: {}", e.what());
        return 1;
    }
    return 0;
}
