#include "engine/testing/TempDir.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine::testing {

namespace {

struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cs-test-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path = made;
        else std::abort();
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::filesystem::path& TempDir() {
    static Folder folder;
    return folder.path;
}

}  // namespace engine::testing
