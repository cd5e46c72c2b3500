#pragma once
// Packs a content folder the way the packer app does and points the game's
// folders at the result: the package under base/package, the persistent folder
// under base/persistent, no streaming assets and no update folder.

#include <gtest/gtest.h>

#include <string>

#include "engine/text/Paths.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcePacking.h"

inline ::testing::AssertionResult PackAndUse(const std::string& content, const std::string& base) {
    const engine::PackResult r = ResourcePacking::Pack(content, base + "/package", true);
    if (!r.ok) return ::testing::AssertionFailure() << (r.errors.empty() ? "pack failed" : r.errors[0]);
    engine::Paths::SetDataPath(base + "/package");
    engine::Paths::SetPersistentPath(base + "/persistent");
    engine::Paths::SetStreamingAssetsPath("");
    engine::Paths::SetUpdatePath("");
    PathUtility::Init();
    return ::testing::AssertionSuccess();
}
