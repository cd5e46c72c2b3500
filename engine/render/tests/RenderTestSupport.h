/*
 * A test calls MountTree for the root, then hands it to WriteResource for each file it will load
 * through Assets.
 */
#pragma once
// Writes resources into a per-test source tree and mounts it.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/testing/TempDir.h"

namespace engine::render_test {

inline std::string MountTree() {
    const std::string root = (engine::testing::TempDir() / "tree").string();
    std::filesystem::create_directories(root);
    Assets::MountFolder(root);
    return root;
}

inline void WriteResource(const std::string& root, std::string_view path, std::string_view content) {
    // Asset paths such as mat/Hero.mat are relative to this folder, not to the root.
    const std::filesystem::path p = std::filesystem::path(root) / "Assets" / "resourcex" / std::string(path);
    // An ofstream does not create missing folders.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

}  // namespace engine::render_test
