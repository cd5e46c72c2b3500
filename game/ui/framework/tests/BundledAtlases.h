#pragma once
// The bundled sprite atlases, packed into a temporary folder and opened the way the game
// opens them, for tests that show sprites by atlas and name. Undone when it goes.
//
//   BundledAtlases atlases;
//   ASSERT_TRUE(atlases.Use());

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/testing/TempDir.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/boot/tests/PackedContent.h"

class BundledAtlases {
public:
    BundledAtlases() = default;
    BundledAtlases(const BundledAtlases&) = delete;
    BundledAtlases& operator=(const BundledAtlases&) = delete;

    ::testing::AssertionResult Use() {
        engine::Assets::ResetForTesting();
        engine::SpriteAtlases::ResetForTesting();
        SpriteAtlasMgr::SpriteCache.clear();
        const std::filesystem::path base = engine::testing::TempDir();
        std::filesystem::create_directories(base / "content");
        std::filesystem::copy(
            "content/atlas", base / "content" / "atlas",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // The loader opens the shader bundle first.
        std::filesystem::create_directories(base / "content" / "shaders");
        std::ofstream(base / "content" / "shaders" / "Std.shader") << "shader text";
        ::testing::AssertionResult packed = PackAndUse((base / "content").string(), base.string());
        if (!packed) return packed;
        if (!AssetBundles::AssetBundleManager::Initialize())
            return ::testing::AssertionFailure() << "the packed bundles do not open";
        ResourcesDatabase::InitInstance();
        used_ = true;
        return ::testing::AssertionSuccess();
    }

    ~BundledAtlases() {
        if (!used_) return;
        SpriteAtlasMgr::SpriteCache.clear();
        ResourcesDatabase::ResetForTesting();
        AssetBundles::AssetBundleManager::ResetForTesting();
        engine::SpriteAtlases::ResetForTesting();
        engine::Assets::ResetForTesting();
    }

private:
    bool used_ = false;
};
