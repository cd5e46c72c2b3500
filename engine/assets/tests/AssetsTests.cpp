// The asset database: kinds and readers, the JSON fallback, shared handles,
// single unloads and unloading what nothing holds by the next frame.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/tests/TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"

using namespace engine;

namespace {

// A reader another module would register.
class MaterialStub final : public Asset {
    ENGINE_TYPE(MaterialStub, Asset)
public:
    std::string shader;
};

}  // namespace

ENGINE_REGISTER(MaterialStub) {}

namespace {

// The database is static, so SetUp and TearDown both reset it; otherwise assets and mounted
// folders of one test would be seen by the next. The folder is mounted after its files are
// written, but a file added later still loads, as mats/Bad.mat shows.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::ResetForTesting();
        root = (engine::testing::TempDir() / "tree").string();
        assets_test::WriteResource(root, "tables/hero.tab", "id\tname\n");
        assets_test::WriteResource(root, "shaders/Unlit.shader", R"({"format":"shader/1","name":"Unlit"})");
        // Not valid JSON. No reader for shaders is registered in these tests, so this drives the
        // error path of the JSON fallback.
        assets_test::WriteResource(root, "shaders/Broken.shader", "not json");
        assets_test::WriteResource(root, "fonts/Main.ttf", R"({"name":"Arial"})");
        assets_test::WriteResource(root, "mats/Red.mat", R"({"format":"mat/1","shader":"Unlit"})");
        assets_test::WriteResource(root, "fx/Hit.prefab", R"({"format":"tmpl/1","root":{"name":"Hit"}})");
        // Effect names fx/Hit.prefab, so loading Holder loads Hit as well and keeps it alive. The
        // unused-asset test counts on this chain.
        assets_test::WriteResource(
            root, "fx/Holder.prefab",
            R"({"format":"tmpl/1","root":{"components":[{"type":"GunSlotBind","f":{"Effect":{"asset":"fx/Hit.prefab"}}}]}})");
        Assets::MountFolder(root);
    }
    void TearDown() override { Assets::ResetForTesting(); }
    std::string root;
};

TEST_F(AssetsTest, KindsComeFromExtensionsAndReadersFromTheRegistry) {
    // Edge cases: the extension is matched without regard to case (.PNG), an unlisted one falls
    // back to "asset", and a dot in a folder name is not an extension, so a.b/C is also "asset".
    const struct {
        const char* path;
        const char* kind;
    } cases[] = {{"a/B.prefab", "template"},
                 {"a/B.corvex", "scene"},
                 {"a/B.PNG", "texture"},
                 {"a/B.spriteatlas", "atlas"},
                 {"a/B.tab", "text"},
                 {"a/B.bytes", "bytes"},
                 {"a/B.overrideController", "override"},
                 {"a/B.unknown", "asset"},
                 {"a.b/C", "asset"}};
    for (const auto& c : cases) EXPECT_EQ(AssetKinds::KindOfPath(c.path), c.kind) << c.path;
    AssetKinds::AddExtension(".MATX", "material");
    EXPECT_EQ(AssetKinds::KindOfPath("x/y.matx"), "material");

    auto table = Assets::Load<TextAsset>("tables/hero.tab");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Text(), "id\tname\n");
    EXPECT_EQ(Assets::Load<FontAsset>("fonts/Main.ttf")->FontName(), "Arial");

    // Without a reader, a kind loads as its JSON document; bad JSON is an error.
    auto shader = Assets::Load<JsonAsset>("shaders/Unlit.shader");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->Json()["name"], "Unlit");
    EXPECT_EQ(shader->Kind(), "shader");
    {
        LogCapture log;
        EXPECT_EQ(Assets::Load("shaders/Broken.shader"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "not JSON"));
    }

    // A reader returns the asset, or null with the reason in error. The return type is spelled out
    // because the return statements have different types, nullptr and a shared pointer to
    // MaterialStub, which a lambda cannot deduce to one.
    AssetKinds::Register("material", [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
        auto j = nlohmann::json::parse(AsText(d.bytes));  // throws on bad text: the loader catches it
        if (!j.contains("shader")) return (error = "no shader", nullptr);
        auto m = std::make_shared<MaterialStub>();
        m->shader = j["shader"];
        return m;
    });
    EXPECT_TRUE(AssetKinds::HasReader("material"));
    // The full name here and the short name with a backslash below lead to the same asset, so the
    // second load returns the pointer already held instead of running the reader again.
    auto mat = Assets::Load<MaterialStub>("Assets/resourcex/mats/Red.mat");
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->shader, "Unlit");
    EXPECT_EQ(mat->Path(), "Assets/resourcex/mats/Red.mat");
    EXPECT_EQ(mat->Name(), "Red");
    EXPECT_EQ(mat, Assets::Load<MaterialStub>("mats\\Red.mat")) << "loaded once, shared";
    {
        LogCapture log;
        // Red.mat is already loaded as a MaterialStub. Asking for it as another class gives null
        // and an error rather than a wrongly typed pointer.
        EXPECT_EQ(Assets::Load<TemplateAsset>("mats/Red.mat"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "not a"));
        assets_test::WriteResource(root, "mats/Bad.mat", "{oops");
        EXPECT_EQ(Assets::Load("mats/Bad.mat"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "the material reader failed"));
        EXPECT_EQ(Assets::Load("none/None.prefab"), nullptr);
        EXPECT_TRUE(
            log.Contains(LogType::Error, "no open bundle or mounted folder has Assets/resourcex/none/None.prefab"));
        EXPECT_EQ(Assets::Load(""), nullptr);
    }
}

TEST_F(AssetsTest, SingleUnloadFreesContentAndALaterLoadReadsAgain) {
    auto hit = Assets::Load<TemplateAsset>("fx/Hit.prefab");
    ASSERT_NE(hit, nullptr);
    Assets::Unload(hit);
    EXPECT_FALSE(hit->IsLoaded());
    EXPECT_EQ(Assets::Find("fx/Hit.prefab"), nullptr);
    // The handle keeps the object alive after its content is gone, so passing hit.get() is valid
    // and must give null, not an empty object.
    EXPECT_EQ(InstantiateAsset(hit.get()), nullptr);
    auto again = Assets::Load<TemplateAsset>("fx/Hit.prefab");
    ASSERT_NE(again, nullptr);
    // hit still owns the old object, so its address cannot have been reused and the comparison
    // really proves a new asset.
    EXPECT_NE(again, hit);
    EXPECT_TRUE(again->IsLoaded());
}

TEST_F(AssetsTest, UnloadUnusedDropsWhatNothingHoldsByTheNextFrame) {
    Engine engine{{.fast = true}};
    auto holder = Assets::Load<TemplateAsset>("fx/Holder.prefab");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(Assets::IsLoaded("fx/Hit.prefab"));
    // The result is dropped at once, which leaves the table with no holder outside the database.
    Assets::Load("tables/hero.tab");
    // Three: Holder, the Hit it pulled in, and the table.
    EXPECT_EQ(Assets::LoadedCount(), 3u);

    AsyncOperationPtr op = Assets::UnloadUnused();
    EXPECT_FALSE(op->IsDone());
    engine.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(Assets::IsLoaded("tables/hero.tab"));
    EXPECT_TRUE(Assets::IsLoaded("fx/Hit.prefab")) << "held by the template that is still held";

    // Holder was the last owner of Hit. One unload must free both, although Hit becomes unused
    // only once Holder is gone.
    holder.reset();
    op = Assets::UnloadUnused();
    engine.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(Assets::LoadedCount(), 0u) << "an asset held only by a dropped one goes too";
}

TEST_F(AssetsTest, NamesAndLookups) {
    EXPECT_EQ(Assets::FullName("camera/CameraRig.prefab"), "Assets/resourcex/camera/CameraRig.prefab");
    EXPECT_EQ(Assets::FullName("Assets/resourcex/a.prefab"), "Assets/resourcex/a.prefab");
    EXPECT_EQ(Assets::FullName("a\\b.prefab"), "Assets/resourcex/a/b.prefab");
    EXPECT_EQ(Assets::ResourcePath("Assets/resourcex/a/b.prefab"), "a/b.prefab");
    EXPECT_TRUE(Assets::Exists("fx/Hit.prefab"));
    EXPECT_FALSE(Assets::IsLoaded("fx/Hit.prefab")) << "Exists reads nothing";
    EXPECT_FALSE(Assets::Exists("fx/None.prefab"));
    // A name that climbs out of the resource folder never reaches the disk.
    assets_test::WriteResource(root, "../Outside.prefab", R"({"format":"tmpl/1","root":{}})");
    {
        LogCapture log;
        EXPECT_FALSE(Assets::Exists("../Outside.prefab"));
        // The climb is hidden in the middle: fx goes one level down and the two .. go two up,
        // ending one above the resource folder. Checking only how the name begins would miss it.
        EXPECT_EQ(Assets::Load("fx/../../Outside.prefab"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "leaves the resource folder"));
    }
    Assets::UnmountFolder(root);
    EXPECT_FALSE(Assets::Exists("fx/Hit.prefab"));
    auto op = Assets::UnloadUnused();
    EXPECT_TRUE(op->IsDone()) << "at once without an engine";
}

}  // namespace
