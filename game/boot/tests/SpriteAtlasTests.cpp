// Sprite atlases loaded once from the packed bundles, cached until a scene is
// left; sprite lists found by name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Paths.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcePacking.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/boot/SpriteList.h"
#include "game/boot/tests/PackedContent.h"
#include "game/storage/XGameSetting.h"

using AssetBundles::AssetBundleManager;

namespace {

// Packs a tiny content folder into bundles under a temporary directory and checks how
// SpriteAtlasMgr loads, remembers and drops atlases from it. The reference count that
// AssetBundleManager keeps for a bundle serves as the load counter, so a cache hit shows as an
// unchanged count. The settings, caches and registries involved are static, which is why setup and
// teardown reset them around each fixture test. The last test needs no bundles: it reads an atlas
// from text and looks its sprites up through a SpriteList.
class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::ResetForTesting();
        engine::SpriteAtlases::ResetForTesting();
        const std::string base = engine::testing::TempDir().string();
        ASSERT_TRUE(engine::File::WriteAllText(base + "/content/atlas/Icon/Icon.spriteatlas",
                                               R"({"format":"atlas/1","sprites":[{"name":"bg","rect":[0,0,8,8]},
                                                   {"name":"star","rect":[8,0,4,4]}]})"));
        ASSERT_TRUE(engine::File::WriteAllText(base + "/content/shaders/Std.shader", "shader text"));
        // Order matters here: the files are written first, then packed, and the bundle manager
        // initialises last, on the packed result.
        ASSERT_TRUE(PackAndUse(base + "/content", base));
        ASSERT_TRUE(AssetBundleManager::Initialize());
    }
    void TearDown() override {
        // The flag goes back to false because a value left true would make ClearCache keep its
        // entries in a later test. The map is emptied directly, so this cleanup does not depend on
        // the flag.
        XGameSetting::CacheAtlas = false;
        SpriteAtlasMgr::SpriteCache.clear();
        AssetBundleManager::ResetForTesting();
        engine::SpriteAtlases::ResetForTesting();
        engine::Assets::ResetForTesting();
    }
    // Each load from the bundle adds one reference to it.
    static int Loads(const std::string& bundle) {
        // A bundle with no entry in the map counts as 0 loads.
        auto it = AssetBundleManager::LoadedAssetBundles.find(bundle);
        return it == AssetBundleManager::LoadedAssetBundles.end() ? 0 : it->second->ReferencedCount;
    }
    static std::shared_ptr<engine::SpriteAtlas> Request(const std::string& name) {
        std::shared_ptr<engine::SpriteAtlas> got;
        // A separate flag is needed because null is a valid answer for a missing atlas, so the
        // pointer alone cannot show that the callback ran.
        bool called = false;
        SpriteAtlasMgr::LoadSprite(name, [&](std::shared_ptr<engine::SpriteAtlas> a) {
            called = true;
            got = std::move(a);
        });
        EXPECT_TRUE(called) << "the callback runs before LoadSprite returns";
        return got;
    }

    // As a fixture member the engine exists before SetUp runs and is destroyed only after
    // TearDown.
    engine::Engine engine{{.fast = true}};
};

TEST_F(SpriteAtlasTest, OneLoadPerAtlasUntilTheCacheIsCleared) {
    const auto first = Request("Icon");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->SpriteCount(), 2u);
    EXPECT_EQ(Loads("atlas_icon_.assetbundle"), 1);
    // The same pointer comes back and the count stays at 1, so the second request never reached
    // the bundle.
    EXPECT_EQ(Request("Icon"), first);
    EXPECT_EQ(Loads("atlas_icon_.assetbundle"), 1);

    // Kept across scene changes while the device setting asks for it.
    XGameSetting::CacheAtlas = true;
    SpriteAtlasMgr::ClearCache();
    EXPECT_EQ(SpriteAtlasMgr::SpriteCache.size(), 1u);
    EXPECT_TRUE(first->IsLoaded());

    XGameSetting::CacheAtlas = false;
    engine::LogCapture log;
    SpriteAtlasMgr::ClearCache();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "SpriteAtlasMgr ClearCache!"));
    EXPECT_TRUE(SpriteAtlasMgr::SpriteCache.empty());
    // The test's own pointer keeps the object alive, but clearing the cache unloads it, so a
    // holder has to check IsLoaded.
    EXPECT_FALSE(first->IsLoaded());

    const auto again = Request("Icon");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsLoaded());
    // Clearing the cache does not give back the bundle reference: 1 from the first load plus 1
    // from the reload makes 2.
    EXPECT_EQ(Loads("atlas_icon_.assetbundle"), 2);
}

TEST_F(SpriteAtlasTest, AMissingAtlasIsCachedAsNull) {
    engine::LogCapture log;
    EXPECT_EQ(Request("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "atlas/Nope/Nope.spriteatlas"));
    const size_t errors = log.Count(engine::LogType::Error);
    EXPECT_EQ(Request("Nope"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), errors);  // no second load
    // The count is checked before the subscript below, because operator[] on a map inserts a null
    // entry for an absent key and would then pass by itself.
    ASSERT_EQ(SpriteAtlasMgr::SpriteCache.count("Nope"), 1u);
    EXPECT_EQ(SpriteAtlasMgr::SpriteCache["Nope"], nullptr);
    SpriteAtlasMgr::ClearCache();  // null entries are skipped
    EXPECT_TRUE(SpriteAtlasMgr::SpriteCache.empty());
}

TEST_F(SpriteAtlasTest, AnswersTheEnginesRequests) {
    engine::GameObject* holder = engine::GameObject::Create("SpriteAtlas");
    // Adding the component is what connects the manager to the engine's atlas requests; destroying
    // its object disconnects it again.
    holder->AddComponent<SpriteAtlasMgr>();

    // The sprite is handed out unbound. Resolve raises the atlas request, which is answered within
    // the call, so it can return true at once.
    std::shared_ptr<engine::Sprite> star = engine::SpriteAtlases::GetSprite("Icon", "star");
    EXPECT_FALSE(star->IsBound());
    ASSERT_TRUE(star->Resolve());
    // In the packed atlas "bg" starts at x 0 and "star" at x 8, so 8 shows that the right sprite
    // was bound.
    EXPECT_FLOAT_EQ(star->GetRect().x, 8.0f);
    EXPECT_EQ(engine::SpriteAtlases::RequestCount("Icon"), 1);
    ASSERT_EQ(SpriteAtlasMgr::SpriteCache.count("Icon"), 1u);
    EXPECT_EQ(star->Atlas(), SpriteAtlasMgr::SpriteCache["Icon"]);

    // Gone with its component: a request no longer reaches it.
    engine::Object::DestroyNow(holder);
    EXPECT_TRUE(engine::SpriteAtlases::AtlasRequested().Empty());
}

TEST(SpriteList, LaterSpriteOfTheSameNameWins) {
    engine::Engine engine{{.fast = true}};
    std::string error;
    auto atlas = engine::SpriteAtlas::Read(
        R"({"format":"atlas/1","sprites":[{"name":"a","rect":[0,0,1,1]},{"name":"b","rect":[1,0,1,1]},
            {"name":"a","rect":[2,0,1,1]}]})",
        "atlas/T/T.spriteatlas", error);
    ASSERT_NE(atlas, nullptr) << error;
    auto* list = engine::GameObject::Create("List")->AddComponent<SpriteList>();
    EXPECT_TRUE(list->Sprites.empty());
    // The sprites arrive as a (0), b (1), a (2). The second "a" replaces the first, so the lookup
    // below gives index 2.
    for (const auto& s : atlas->Sprites()) list->AddSprite(s);
    // A null sprite is accepted and leaves the lookups as they were.
    list->AddSprite(nullptr);

    ASSERT_NE(list->GetSprite("a"), nullptr);
    EXPECT_EQ(list->GetSprite("a"), atlas->Sprites()[2]);
    EXPECT_EQ(list->GetSprite("b"), atlas->Sprites()[1]);

    engine::LogCapture log;
    EXPECT_EQ(list->GetSprite("zz"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "请检查SpriteName是否正确"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "!  zz"));
}

}  // namespace
