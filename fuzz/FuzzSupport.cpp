/*
 * Prepares the process on the first Setup call; later calls only return the same folder path.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/text/Paths.h"

namespace fuzz {

namespace {

// Removed when the process ends (a crash leaves it in the temp folder).
struct Folder {
    std::string path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cs-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the real path.
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~Folder() {
        // With an error code, remove_all reports a filesystem failure instead of throwing from the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::string& Setup() {
    static const std::string root = [] {
        // Any value keeps the log, even 0 or an empty one.
        if (!std::getenv("FUZZ_LOG")) engine::Log::SetStderr(false);
        static Folder folder;
        const std::string& dir = folder.path;
        engine::Paths::SetDataPath(dir + "/package");
        engine::Paths::SetPersistentPath(dir + "/persistent");
        engine::Paths::SetStreamingAssetsPath(dir + "/streamingassets");
        engine::Paths::SetUpdatePath("");
        return dir;
    }();
    return root;
}

}  // namespace fuzz
