#pragma once
// Private folders for the storage tests: the persistent folder (and with it the storage
// folder) inside the test's own temporary folder.

#include <string>

#include "engine/testing/TempDir.h"
#include "engine/text/Paths.h"
#include "game/boot/PathUtility.h"
#include "game/storage/LocalStorage.h"

namespace storagetest {

inline std::string UsePersistent(const std::string& name = "persistent") {
    const std::string root = engine::testing::TempDir().string() + "/" + name;
    engine::Paths::SetPersistentPath(root);
    PathUtility::Init();
    LocalStorage::ResetForTesting();
    return root;
}

}  // namespace storagetest
