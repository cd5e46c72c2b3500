// Bundles written by the packer and read back: the manifest's dependencies,
// opening with dependencies and reference counts, checksums, closing while
// keeping loaded assets, and a scene loaded asynchronously from a bundle whose
// assets live in the bundles it depends on.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Packer.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/tests/TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Package.h"
#include "engine/text/Paths.h"

using namespace engine;
using assets_test::GunSlotBind;
using assets_test::WriteResource;

namespace {

// The game's rule lives in game code; this one is enough to spread the tree.
std::string BundleOf(const std::string& path) {
    // rfind with position 0 is a starts-with test. An empty result makes the packer write the file
    // raw, outside the bundles, as rawFiles shows for the table in the first test.
    if (path.rfind("tables/", 0) == 0) return "";
    if (path.rfind("launcher/", 0) == 0) return "launcher_launcher_corvex.assetbundle";
    if (path.rfind("atlas/", 0) == 0) return "atlas_icon_.assetbundle";
    // The first folder names the bundle: common/Box.prefab gives common.assetbundle. A path
    // without a slash would be taken whole, since find then returns npos.
    return path.substr(0, path.find('/')) + ".assetbundle";
}

// Writes a small source tree and points Paths at the output, but does not pack. Tests that need
// bundles call Pack themselves, so the output folder does not exist until then, which the tests of
// failed packs rely on. Bundles and Assets keep static state and are cleared on both sides of a
// test.
class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::ResetForTesting();
        Bundles::Shutdown();
        base = engine::testing::TempDir().string();
        src = base + "/src";
        out = base + "/streamingassets";
        WriteResource(
            src, "common/Box.prefab",
            R"({"format":"tmpl/1","root":{"name":"Box","components":[{"type":"GunSlotBind","f":{"ammo":7}}]}})");
        WriteResource(src, "common/Box.prefab.meta", "guid: 1");
        WriteResource(src, "effect/Flash.prefab", R"({"format":"tmpl/1","root":{"name":"Flash"}})");
        // The scene names assets in three other bundles, effect, common and atlas_icon_, which
        // become its dependencies. Grip refers to id 1, the object that carries the component, so
        // the reference can be checked after instantiation.
        WriteResource(src, "launcher/launcher.corvex", R"({"format":"scene/1","roots":[
            {"id":1,"name":"Launcher","components":[{"type":"GunSlotBind","f":{
               "Effect":{"asset":"effect/Flash.prefab"},"Grip":{"ref":1}}}]},
            {"name":"Crate","components":[{"type":"GunSlotBind","f":{"Effect":{"asset":"common/Box.prefab"},
               "Icon":{"asset":"atlas/Icon/Icon.spriteatlas","sub":"bg"}}}]}]})");
        WriteResource(src, "atlas/Icon/Icon.spriteatlas", R"({"format":"atlas/1","sprites":[{"name":"bg"}]})");
        WriteResource(src, "tables/hero.tab", "id\tname\n1\tA\n");
        // gone/X.prefab is not in the tree. The packer must warn about it and still pack, and
        // loading Orphan must succeed with the field left empty.
        WriteResource(
            src, "common/Orphan.prefab",
            R"({"format":"tmpl/1","root":{"components":[{"type":"GunSlotBind","f":{"Effect":{"asset":"gone/X.prefab"}}}]}})");
        Paths::SetStreamingAssetsPath(out);
        Paths::SetUpdatePath(base + "/update");
    }
    void TearDown() override {
        Bundles::Shutdown();
        Assets::ResetForTesting();
    }
    PackResult Pack(bool zip = true) {
        PackOptions o;
        o.sourceRoot = src;
        o.outputFolder = out;
        o.bundleOf = &BundleOf;
        o.rawNameOf = [](const std::string& p) {
            std::string flat = p;
            for (char& c : flat)
                if (c == '/' || c == '.') c = '_';
            return flat + ".assetbundle";
        };
        o.packageFolder = base + "/package";
        o.zip = zip;
        return PackBundles(o);
    }
    // The pointer goes into r.bundles, so it is valid only while r lives and its list is
    // unchanged. Null when no bundle has the name.
    const PackedBundle* Find(const PackResult& r, const std::string& name) {
        for (const auto& b : r.bundles)
            if (b.name == name) return &b;
        return nullptr;
    }
    std::string base, src, out;
};

TEST_F(BundleTest, PackerWritesBundlesWithDependenciesAndTheManifest) {
    PackResult r = Pack();
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    // Launcher, atlas, common and effect. The raw table and the manifest bundle are not counted.
    ASSERT_EQ(r.bundles.size(), 4u);
    const PackedBundle* launcher = Find(r, "launcher_launcher_corvex.assetbundle");
    ASSERT_NE(launcher, nullptr);
    // Sorted by name; the scene itself names effect first, then common, then the atlas.
    EXPECT_EQ(launcher->deps,
              (std::vector<std::string>{"atlas_icon_.assetbundle", "common.assetbundle", "effect.assetbundle"}));
    const PackedBundle* common = Find(r, "common.assetbundle");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->assets,
              (std::vector<std::string>{"Assets/resourcex/common/Box.prefab", "Assets/resourcex/common/Orphan.prefab"}))
        << ".meta files are never packed";
    // Orphan's missing asset gives the warning below but adds no dependency, so no bundle is
    // listed that was not written.
    EXPECT_TRUE(common->deps.empty());
    EXPECT_EQ(common->sha256.size(), 64u);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("gone/X.prefab"), std::string::npos);
    EXPECT_EQ(r.rawFiles, (std::vector<std::string>{"tables_hero_tab.assetbundle"}));
    EXPECT_TRUE(File::Exists(base + "/package/assets/tables_hero_tab.assetbundle"));

    auto manifestBundle = AssetBundle::Open(out + "/streamingassets.assetbundle");
    ASSERT_NE(manifestBundle, nullptr);
    ASSERT_NE(manifestBundle->Manifest(), nullptr);
    const BundleManifest& m = *manifestBundle->Manifest();
    EXPECT_EQ(m.AllBundles().size(), 4u);
    EXPECT_EQ(m.Sha256("common.assetbundle"), common->sha256);
    manifestBundle->Unload(false);

    // The same tree packs to the same bytes.
    PackResult again = Pack();
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(Find(again, "common.assetbundle")->sha256, common->sha256);
}

TEST_F(BundleTest, ManifestDependenciesAreTransitiveNearestFirstAndSurviveCycles) {
    auto m = BundleManifest::Parse(R"({"bundles":{
        "a":{"deps":["b","c"]},"b":{"deps":["d"]},"c":{"deps":["d","a"]},"d":{"deps":[]}}})");
    ASSERT_NE(m, nullptr);
    // Breadth first from a: its direct b and c, then d through b. The d and a listed under c are
    // skipped, as d is already there and a is the start.
    EXPECT_EQ(m->AllDependencies("a"), (std::vector<std::string>{"b", "c", "d"}));
    // From c: d and a, then b through a. The way back to c is dropped, so the cycle ends there.
    EXPECT_EQ(m->AllDependencies("c"), (std::vector<std::string>{"d", "a", "b"}));
    EXPECT_TRUE(m->AllDependencies("x").empty());
    auto back = BundleManifest::Parse(m->ToJson());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->DirectDependencies("a"), (std::vector<std::string>{"b", "c"}));
    std::string error;
    EXPECT_EQ(BundleManifest::Parse(R"({"bundles":{"a":{"deps":[1]}}})", &error), nullptr);
    EXPECT_NE(error.find("dependency must be text"), std::string::npos);
    EXPECT_EQ(BundleManifest::Parse("{", &error), nullptr);
}

TEST_F(BundleTest, SceneFromABundleWithDependenciesOpensThemAllAndCountsReferences) {
    ASSERT_TRUE(Pack().ok);
    Engine engine{{.fast = true}};
    {
        LogCapture log;
        EXPECT_EQ(Bundles::Open("common.assetbundle"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "Initialize"));
    }
    ASSERT_TRUE(Bundles::Initialize());
    ASSERT_TRUE(Bundles::Initialize()) << "a second call does nothing";
    EXPECT_EQ(Bundles::FilesOpened(), 1);

    auto scene = Bundles::Open("launcher_launcher_corvex.assetbundle");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Bundles::FilesOpened(), 5) << "the manifest, the scene's bundle and its three dependencies";
    for (const char* dep : {"common.assetbundle", "effect.assetbundle", "atlas_icon_.assetbundle"}) {
        EXPECT_EQ(Bundles::RefCount(dep), 1) << dep;
        EXPECT_NE(AssetBundle::FindLoaded(dep), nullptr) << dep;
    }
    EXPECT_EQ(Bundles::RefCount("launcher_launcher_corvex.assetbundle"), 1);
    // A second open adds a reference to the bundle only.
    Bundles::Open("launcher_launcher_corvex.assetbundle");
    EXPECT_EQ(Bundles::RefCount("launcher_launcher_corvex.assetbundle"), 2);
    EXPECT_EQ(Bundles::RefCount("common.assetbundle"), 1);
    EXPECT_EQ(Bundles::FilesOpened(), 5);
    EXPECT_NE(Bundles::Get("launcher_launcher_corvex.assetbundle"), nullptr);

    auto op = SceneLoader::LoadAsync("launcher/launcher.corvex");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone()) << "never done inside the call";
    int frames = 0;
    // The cap turns a load that never finishes into a failed assertion instead of a hang.
    while (!op->IsDone() && frames < 20) {
        engine.Step();
        ++frames;
        // Progress may not pass 0.9 before the scene is done, so a caller must wait for IsDone,
        // not for a particular progress value.
        if (!op->IsDone()) {
            EXPECT_LE(op->Progress(), 0.9f);
        }
    }
    ASSERT_TRUE(op->IsDone());
    ASSERT_NE(op->GetScene(), nullptr);
    EXPECT_EQ(op->GetScene()->Name(), "launcher");
    EXPECT_EQ(Scenes::Active(), op->GetScene());
    ASSERT_EQ(op->GetScene()->RootCount(), 2);
    auto* launcher = op->GetScene()->Roots()[0]->GetComponent<GunSlotBind>();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->Effect);
    EXPECT_EQ(launcher->Effect->Root().name, "Flash") << "read from a dependency bundle";
    // The ref was resolved to the live object in the scene, not to the description it was read
    // from.
    EXPECT_EQ(launcher->Grip.Get(), op->GetScene()->Roots()[0]);
    auto* crate = op->GetScene()->Roots()[1]->GetComponent<GunSlotBind>();
    ASSERT_TRUE(crate->Effect);
    ASSERT_TRUE(crate->Icon);
    EXPECT_EQ(crate->Icon->AtlasName(), "Icon");
    const std::string dump = engine.Dump();
    EXPECT_NE(dump.find("\"Launcher\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Crate\""), std::string::npos);

    // Release: one reference at a time; at zero the bundle closes, keeping what was loaded.
    Bundles::Release("launcher_launcher_corvex.assetbundle", true);
    // The count goes from 2 to 1 and the bundle keeps a reference, yet its dependencies are
    // released as well: effect had one reference, reaches 0 and closes. The second Open had added
    // nothing to them.
    EXPECT_EQ(Bundles::RefCount("launcher_launcher_corvex.assetbundle"), 1);
    EXPECT_EQ(Bundles::RefCount("effect.assetbundle"), 0);
    EXPECT_EQ(AssetBundle::FindLoaded("effect.assetbundle"), nullptr);
    EXPECT_TRUE(launcher->Effect->IsLoaded());
    EXPECT_EQ(launcher->Effect->Root().name, "Flash");
}

TEST_F(BundleTest, AssetsLoadFromOpenBundlesAndSurviveAClose) {
    ASSERT_TRUE(Pack(false).ok) << "folders with the same layout";
    auto common = AssetBundle::Open(out + "/common.assetbundle");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->Name(), "common.assetbundle");
    EXPECT_TRUE(common->Contains("common/Box.prefab"));
    AssetPtr box = common->LoadAsset("common/Box.prefab");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, Assets::Load("Assets/resourcex/common/Box.prefab")) << "one asset, shared";
    {
        LogCapture log;
        EXPECT_EQ(common->LoadAsset("common/None.prefab"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "no asset named"));
        // A second open of the same file is refused while the first is open; sharing with counted
        // references is what Bundles adds on top.
        EXPECT_EQ(AssetBundle::Open(out + "/common.assetbundle"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "already open"));
    }
    common->Unload(false);
    EXPECT_FALSE(common->IsOpen());
    EXPECT_TRUE(box->IsLoaded());
    EXPECT_NE(box->As<TemplateAsset>()->Root().components.size(), 0u);

    auto again = AssetBundle::Open(out + "/common.assetbundle");
    ASSERT_NE(again, nullptr);
    // The load goes through the database, yet the asset is tied to the open bundle it came from.
    // That tie is what Unload(true) follows.
    AssetPtr orphan = Assets::Load("common/Orphan.prefab");  // through the database
    ASSERT_NE(orphan, nullptr);
    again->Unload(true);
    EXPECT_FALSE(orphan->IsLoaded()) << "unloaded with the bundle when asked";
    EXPECT_TRUE(box->IsLoaded()) << "loaded while the earlier container was open: no longer tied to a bundle";
}

TEST_F(BundleTest, ChecksumMismatchAndBrokenBundlesFailToOpen) {
    ASSERT_TRUE(Pack().ok);
    // Damage a bundle after the manifest recorded its checksum.
    Bytes bytes = File::ReadAllBytes(out + "/effect.assetbundle").value;
    // One extra byte is enough to change the hash while the manifest keeps the old one.
    bytes.push_back(0);
    ASSERT_TRUE(File::WriteAllBytes(out + "/effect.assetbundle", bytes).Ok());
    ASSERT_TRUE(Bundles::Initialize());
    LogCapture log;
    EXPECT_EQ(Bundles::Open("effect.assetbundle"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "SHA-256 does not match"));
    // The reference is taken even though the open failed. A rejected name, below, takes none.
    EXPECT_EQ(Bundles::RefCount("effect.assetbundle"), 1) << "a failed bundle is still counted";
    EXPECT_EQ(Bundles::Open("missing.assetbundle"), nullptr);
    EXPECT_EQ(Bundles::Open("../streamingassets/common.assetbundle"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "is not a bundle file name"));
    EXPECT_EQ(Bundles::RefCount("../streamingassets/common.assetbundle"), 0);

    ASSERT_TRUE(File::WriteAllText(base + "/junk.assetbundle", "not a zip").Ok());
    EXPECT_EQ(AssetBundle::Open(base + "/junk.assetbundle"), nullptr);
    // A folder can serve as a bundle when it holds bundle.json. This one lists an entry with no
    // file behind it, and that is found when opening, not at the first load.
    ASSERT_TRUE(File::WriteAllText(base + "/nojson/bundle.json",
                                   R"({"name":"x","assets":[{"path":"a/b.prefab","entry":"0001.prefab"}]})")
                    .Ok());
    EXPECT_EQ(AssetBundle::Open(base + "/nojson"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "missing entry 0001.prefab"));
}

TEST_F(BundleTest, UpdateFolderCopyIsPreferred) {
    ASSERT_TRUE(Pack().ok);
    // The update folder has no copy yet, so the packed one is used. Initialize is not needed to
    // ask for a path.
    EXPECT_EQ(Bundles::PathOf("common.assetbundle"), out + "/common.assetbundle");
    ASSERT_TRUE(File::Copy(out + "/common.assetbundle", base + "/update/common.assetbundle", true).Ok());
    EXPECT_EQ(Bundles::PathOf("common.assetbundle"), base + "/update/common.assetbundle");
}

TEST_F(BundleTest, PackerErrorsWriteNothing) {
    // The first name would write outside the output folder; the second would collide with the
    // manifest bundle.
    const struct {
        std::function<std::string(const std::string&)> bundleOf;
        const char* reason;
    } cases[] = {
        {[](const std::string&) { return std::string("../up.assetbundle"); }, "not a plain file name"},
        {[](const std::string&) { return std::string("streamingassets.assetbundle"); }, "manifest bundle"},
    };
    for (const auto& c : cases) {
        PackOptions o;
        o.sourceRoot = src;
        o.outputFolder = out;
        o.bundleOf = c.bundleOf;
        PackResult r = PackBundles(o);
        EXPECT_FALSE(r.ok);
        ASSERT_FALSE(r.errors.empty());
        EXPECT_NE(r.errors[0].find(c.reason), std::string::npos) << r.errors[0];
        // SetUp never makes this folder, so its absence proves that names are checked before the
        // first write.
        EXPECT_FALSE(File::FolderExists(out));
    }
    // Contents are checked before writing too: the good files in the same tree must not leave a
    // partial output.
    WriteResource(src, "common/Broken.prefab", "{");
    PackResult r = Pack();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.errors[0].find("common/Broken.prefab is not valid JSON"), std::string::npos);
    EXPECT_FALSE(File::FolderExists(out));
}

TEST_F(BundleTest, BakingStepOutputIsPackedAndItsFailureStopsThePack) {
    bool failNow = false;
    int calls = 0;
    // A baker sees each source file and may add files that are not on disk. Returning false with a
    // reason stops the whole pack. This one acts on the scene only and passes the rest.
    RegisterPackBaker("test", [&](const BakeInput& in, std::vector<BakedFile>& outFiles, std::string& error) {
        ++calls;
        if (in.kind != "scene") return true;
        if (failNow) return (error = "no geometry", false);
        // The path is given a bundle by BundleOf like that of a source file, so
        // nav/launcher.navdata lands in nav.assetbundle.
        outFiles.push_back({"nav/launcher.navdata", Bytes{'N', 'A', 'V', '1'}});
        return true;
    });
    PackResult r = Pack();
    ASSERT_TRUE(r.ok);
    // Box, Orphan, Flash, the scene, the atlas and the table; the .meta file is not offered to
    // bakers.
    EXPECT_EQ(calls, 6) << "once per source file";
    const PackedBundle* nav = Find(r, "nav.assetbundle");
    ASSERT_NE(nav, nullptr);
    auto b = AssetBundle::Open(nav->file);
    ASSERT_NE(b, nullptr);
    std::string kind;
    Bytes bytes;
    ASSERT_TRUE(b->ReadEntry("nav/launcher.navdata", kind, bytes));
    EXPECT_EQ(bytes, (Bytes{'N', 'A', 'V', '1'}));
    b->Unload(false);

    // The first pack's output has to go, or the check that a failed pack wrote nothing could not
    // hold.
    ASSERT_TRUE(File::DeleteFolder(out, true).Ok());
    failNow = true;
    r = Pack();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.errors[0].find("no geometry"), std::string::npos);
    EXPECT_FALSE(File::FolderExists(out));
    // The lambda holds references to failNow and calls, which end with this test, so it must not
    // stay registered for later packs.
    RegisterPackBaker("test", nullptr);
}

}  // namespace
