#include "engine/testing/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine::testing {

namespace {

struct Folder {
    std::filesystem::path path;
    const ::testing::TestInfo* owner = nullptr;

    void Make(const ::testing::TestInfo* test) {
        Remove();
        std::string pattern = (std::filesystem::temp_directory_path() / "cs-test-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path = made;
        else std::abort();
        owner = test;
    }
    void Remove() {
        if (path.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        path.clear();
    }
    ~Folder() { Remove(); }
};

}  // namespace

const std::filesystem::path& TempDir() {
    static Folder folder;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (folder.path.empty() || folder.owner != test) folder.Make(test);
    return folder.path;
}

}  // namespace engine::testing
