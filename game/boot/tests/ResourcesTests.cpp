// Bundles packed by the game's rules, the resource database's queues and raw
// files, over a small content tree.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Paths.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/FileUtility.h"
#include "game/boot/GameScene.h"
#include "game/boot/PathUtility.h"
#include "game/boot/PreLoader.h"
#include "game/boot/ResourcePacking.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/boot/tests/PackedContent.h"
#include "game/config/SceneDeploy.h"
#include "game/config/TableDatabase.h"

using AssetBundles::AssetBundleManager;

namespace {

// Follows content from packed files to live objects: the fixture writes a few templates, a shader,
// an atlas, a scene and raw texts to a temp folder and packs them, and the tests read them back
// through the bundle manager, the resource database, the pre-loader and the scene loader. Those
// keep their state in statics, which outlive a test, so teardown resets the shared ones. Tests of
// queued work make an engine, initialise the bundles, create the database instance, queue requests
// and only then step the engine. Callbacks note the frame they ran in, and the differences between
// those frames prove order and spacing.
void Write(const std::string& root, const std::string& path, std::string_view text) {
    // A fatal assertion returns only from this helper: the test is marked failed, but the caller's
    // next lines still run.
    ASSERT_TRUE(engine::File::WriteAllText(root + "/" + path, text));
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::ResetForTesting();
        base = engine::testing::TempDir().string();
        content = base + "/content";
        Write(content, "camera/CameraRig.prefab", R"({"format":"tmpl/1","root":{"name":"CameraRig"}})");
        Write(content, "camera/Other.prefab", R"({"format":"tmpl/1","root":{"name":"Other"}})");
        Write(content, "common/Box.prefab", R"({"format":"tmpl/1","root":{"name":"Box"}})");
        Write(content, "effect/F.prefab", R"({"format":"tmpl/1","root":{"name":"F"}})");
        // The two asset references lead into other folders, hence other bundles. They are what
        // gives ui_panel_.assetbundle its dependencies on common and effect.
        Write(content, "ui/panel/P.prefab", R"({"format":"tmpl/1","root":{"name":"P","x":[
            {"asset":"common/Box.prefab"},{"asset":"effect/F.prefab"}]}})");
        Write(content, "shaders/Std.shader", "shader text");
        Write(content, "atlas/Icon/Icon.spriteatlas",
              R"({"format":"atlas/1","sprites":[{"name":"bg","rect":[0,0,8,8]}]})");
        Write(content, "launcher/launcher.corvex", R"({"format":"scene/1","roots":[{"name":"Launcher"}]})");
        // Starts with a UTF-8 byte order mark and uses CRLF, so reads can show that the mark goes
        // and the line ends stay. The hex escape stops before "id" because i is no hex digit; a
        // header starting with a to f would be swallowed by it.
        Write(content, "tables/hero.tab", "\xEF\xBB\xBFid\tname\r\n1\t英雄\r\n");
        Write(content, "configs/version.cfg", "1.0.0");
        // Packing takes the tree as it is now. A test that writes more content has to call
        // PackAndUse again before it initialises the bundles.
        ASSERT_TRUE(PackAndUse(content, base));
        engine::SceneLoader::InstallSource();
    }
    // Runs after the test body's locals are gone, so an engine made in a test is already destroyed
    // when these statics are reset.
    void TearDown() override {
        TableSource::ResetReader();
        ResourcesDatabase::ResetForTesting();
        AssetBundleManager::ResetForTesting();
        engine::Assets::ResetForTesting();
    }
    // Looks up with find, since operator[] would enter the bundle it is only asked about. 0 stands
    // for a bundle with no entry as well as for one with no references.
    int Refs(const std::string& bundle) {
        auto it = AssetBundleManager::LoadedAssetBundles.find(bundle);
        return it == AssetBundleManager::LoadedAssetBundles.end() ? 0 : it->second->ReferencedCount;
    }

    // base holds the packed output under package; content is the source tree that gets packed.
    std::string base, content;
};

}  // namespace

TEST_F(ResourcesTest, PackedByTheGameRules) {
    // Tables and configs go to assets, one bundle for each file, with slashes and dots turned into
    // underscores: tables/hero.tab becomes tables_hero_tab.assetbundle.
    EXPECT_TRUE(engine::File::Exists(base + "/package/assets/tables_hero_tab.assetbundle"));
    EXPECT_TRUE(engine::File::Exists(base + "/package/assets/configs_version_cfg.assetbundle"));
    // Names here come in different shapes. Everything under camera shares camera.assetbundle,
    // ui/panel/P.prefab goes by its folder to ui_panel_, and a scene is named by its whole path.
    // The last name matches no content folder.
    for (const char* b : {"camera.assetbundle", "common.assetbundle", "effect.assetbundle", "ui_panel_.assetbundle",
                          "shaders.assetbundle", "atlas_icon_.assetbundle", "launcher_launcher_corvex.assetbundle",
                          "streamingassets.assetbundle"}) {
        EXPECT_TRUE(engine::File::Exists(base + "/package/streamingassets/" + b)) << b;
    }
}

TEST_F(ResourcesTest, BundlesOpenWithDependenciesAndCount) {
    {
        // Before Initialize a load gives null and an error that names the missing call, rather
        // than setting the manager up by itself.
        engine::LogCapture log;
        EXPECT_EQ(AssetBundleManager::LoadAsset("camera.assetbundle", "camera/CameraRig.prefab"), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "AssetBundleManager.Initialize()"));
    }
    ASSERT_TRUE(AssetBundleManager::Initialize());
    // A second call must succeed and do nothing more: were the shaders loaded again, the count
    // below would be 2.
    ASSERT_TRUE(AssetBundleManager::Initialize());
    EXPECT_EQ(Refs("shaders.assetbundle"), 1);
    ASSERT_NE(AssetBundleManager::ShadersBundle, nullptr);

    EXPECT_NE(AssetBundleManager::LoadAsset("camera.assetbundle", "camera/CameraRig.prefab"), nullptr);
    // Another asset from an open bundle still adds a reference, so two successful loads make the
    // count 2.
    EXPECT_NE(AssetBundleManager::LoadAsset("camera.assetbundle", "camera/Other.prefab"), nullptr);
    EXPECT_EQ(Refs("camera.assetbundle"), 2);
    // The bundle is there but the asset is not: the answer is null, as for a missing bundle.
    EXPECT_EQ(AssetBundleManager::LoadAsset("camera.assetbundle", "camera/None.prefab"), nullptr);

    AssetBundleManager::LoadAssetBundle("ui_panel_.assetbundle");
    EXPECT_EQ(AssetBundleManager::Dependencies["ui_panel_.assetbundle"],
              (std::vector<std::string>{"common.assetbundle", "effect.assetbundle"}));
    EXPECT_EQ(Refs("common.assetbundle"), 1);
    // Only the bundle's own count rises, to 2. Its dependencies were counted when it was first
    // opened and stay at 1, so their counts tell how many bundles opened them, not how many
    // requests were made.
    AssetBundleManager::LoadAssetBundle("ui_panel_.assetbundle");
    EXPECT_EQ(Refs("ui_panel_.assetbundle"), 2);
    EXPECT_EQ(Refs("common.assetbundle"), 1);
    EXPECT_NE(AssetBundleManager::GetLoadedAssetBundle("ui_panel_.assetbundle"), nullptr);

    // Without one of its dependencies a bundle does not count as loaded.
    AssetBundleManager::UnloadAssetBundle("effect.assetbundle", false);
    // The panel bundle's own entry still has its two references; the null comes from the
    // dependency alone.
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("ui_panel_.assetbundle"), nullptr);

    // A missing file is still entered; loads from it give null.
    engine::LogCapture log;
    EXPECT_EQ(AssetBundleManager::LoadAsset("nothere.assetbundle", "nothere/x.prefab"), nullptr);
    // Refs gives 0 for an absent entry, so 1 proves that the failed load left one behind.
    EXPECT_EQ(Refs("nothere.assetbundle"), 1);
}

TEST_F(ResourcesTest, SceneLoadsAcrossFrames) {
    engine::Engine engine;
    ASSERT_TRUE(AssetBundleManager::Initialize());
    ResourcesDatabase::InitInstance();
    ResourcesDatabase* db = ResourcesDatabase::_instance.Get();
    ASSERT_NE(db, nullptr);
    bool doneFlag = false;
    engine::RoutineHandle h = engine::Routines::Start(
        *db, ResourcesDatabase::LoadScene("launcher/launcher.corvex", nullptr));
    // The bound keeps a routine that never ends from hanging the run; the check after the loop
    // then reports it.
    for (int i = 0; i < 20 && h.Running(); ++i) engine.Step(1);
    EXPECT_FALSE(h.Running());
    EXPECT_NE(engine::GameObject::Find("Launcher"), nullptr);
    // The scene's bundle is still referenced once its load has finished.
    EXPECT_EQ(Refs("launcher_launcher_corvex.assetbundle"), 1);

    std::vector<float> progress;
    // The callback writes to a local by reference, so progress has to live until the routine is
    // done.
    h = engine::Routines::Start(*db,
                                AssetBundleManager::LoadLevelAsync("launcher/launcher.corvex", engine::LoadMode::Single,
                                                                   [&](float p) { progress.push_back(p); }));
    for (int i = 0; i < 20 && h.Running(); ++i) engine.Step(1);
    doneFlag = !h.Running();
    EXPECT_TRUE(doneFlag);
    EXPECT_FALSE(progress.empty());
    // Progress stops short of 1. Completion shows in the routine ending, so a caller that waits
    // for a report of 1 would wait forever.
    for (float p : progress) EXPECT_LT(p, 1.0f);
    // The persistent database survived both loads.
    EXPECT_NE(ResourcesDatabase::_instance.Get(), nullptr);
}

TEST_F(ResourcesTest, LoadsNotifyInOrderTwoFramesApart) {
    engine::Engine engine;
    ASSERT_TRUE(AssetBundleManager::Initialize());
    ResourcesDatabase::InitInstance();
    std::vector<std::pair<std::string, int64_t>> seen;
    // Builds a callback that records its name, with ":null" added for a failed load, and the
    // frame. The name is captured by copy because the parameter is gone once note returns; seen is
    // shared by reference.
    auto note = [&](std::string name) {
        return [&seen, name](engine::AssetPtr a) {
            seen.emplace_back(a ? name : name + ":null", engine::Time::FrameCount());
        };
    };
    engine::LogCapture log;
    ResourcesDatabase::Load("camera/CameraRig.prefab", note("rig"));
    ResourcesDatabase::Load("camera/Missing.prefab", note("missing"));
    ResourcesDatabase::Load("common/Box.prefab", note("box"));
    // An empty path is refused at the call with an error and never queued: its callback does not
    // run, which is why three entries are expected below and not four.
    ResourcesDatabase::Load("", note("empty"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "resource path is null"));
    EXPECT_TRUE(seen.empty());  // never from inside Load
    // With results two frames apart the third comes four frames after the first, so eight frames
    // leave room for the start.
    for (int i = 0; i < 8; ++i) engine.Step(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, "rig");
    // A failed load keeps its place in the queue and still answers, with null, so whoever waits
    // for it can go on.
    EXPECT_EQ(seen[1].first, "missing:null");
    EXPECT_EQ(seen[2].first, "box");
    EXPECT_EQ(seen[1].second - seen[0].second, 2);
    EXPECT_EQ(seen[2].second - seen[1].second, 2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "加载的资源失败 resource:camera/Missing.prefab"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "LoadAsset request.asset Object == null, assetBundleName:camera.assetbundle"));
}

// The game quitting with loads still queued: they go back to their pool with the engine
// (nothing is left for the process's exit to lose), their callbacks unrun.
TEST_F(ResourcesTest, WorkStillQueuedWhenTheEngineGoesIsFreedWithoutItsCallbacks) {
    // Each callback holds its own share of the counter, so it stays valid whichever goes first,
    // the queue or this test, and can be read after the engine is gone.
    auto held = std::make_shared<int>(0);
    {
        // The inner scope destroys the engine without a single step, so none of the three requests
        // below gets its turn.
        engine::Engine engine;
        ASSERT_TRUE(AssetBundleManager::Initialize());
        ResourcesDatabase::InitInstance();
        engine::AssetPtr box = ResourcesDatabase::LoadImmediately("common/Box.prefab");
        ASSERT_TRUE(box);
        ResourcesDatabase::Load("camera/CameraRig.prefab", [held](engine::AssetPtr) { ++*held; });
        ResourcesDatabase::Load("common/Box.prefab", [held](engine::AssetPtr) { ++*held; });
        ResourcesDatabase::InstantiateX(box, [held](engine::GameObject*) { ++*held; });
    }
    EXPECT_EQ(*held, 0);
    EXPECT_TRUE(ResourcesDatabase::ToLoadList.empty());
    EXPECT_TRUE(ResourcesDatabase::LoadingList.empty());
    EXPECT_TRUE(ResourcesDatabase::instantiateList.empty());
}

TEST_F(ResourcesTest, OneInstantiationPerFrame) {
    engine::Engine engine;
    ASSERT_TRUE(AssetBundleManager::Initialize());
    ResourcesDatabase::InitInstance();
    engine::AssetPtr rig = ResourcesDatabase::LoadImmediately("camera/CameraRig.prefab");
    engine::AssetPtr box = ResourcesDatabase::LoadImmediately("common/Box.prefab");
    ASSERT_TRUE(rig && box);
    std::vector<std::pair<std::string, int64_t>> made;
    auto note = [&made](engine::GameObject* go) { made.emplace_back(go->Name(), engine::Time::FrameCount()); };
    ResourcesDatabase::InstantiateX(rig, note);
    ResourcesDatabase::InstantiateX(box, note);
    ResourcesDatabase::InstantiateX(rig, note);
    engine::LogCapture log;
    // A null source is refused at once with an error and takes no place in the queue: three
    // objects are made from four calls.
    ResourcesDatabase::InstantiateX(nullptr, note);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Want InstantiateX SourceObject Is Null!"));
    for (int i = 0; i < 5; ++i) engine.Step(1);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[1].second - made[0].second, 1);
    EXPECT_EQ(made[2].second - made[1].second, 1);

    // A source unloaded before its turn is dropped without a callback.
    made.clear();
    ResourcesDatabase::InstantiateX(box, note);
    ResourcesDatabase::InstantiateX(rig, note);
    // Unloaded after being queued, so the request is found to be dead only when its turn comes.
    engine::Assets::Unload(box);
    // The dropped request still uses up its frame: nothing is made in this step, and the rig
    // behind it comes in the next one.
    engine.Step(1);
    EXPECT_TRUE(made.empty());
    engine.Step(1);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].first, "CameraRig");

    // The direct form needs no step, and a null source simply gives null.
    EXPECT_EQ(ResourcesDatabase::Instantiate(nullptr), nullptr);
    EXPECT_NE(ResourcesDatabase::Instantiate(rig), nullptr);
}

TEST_F(ResourcesTest, QueuedInstantiationsTakeTheParkedCopiesFirst) {
    engine::Engine engine;
    ASSERT_TRUE(AssetBundleManager::Initialize());
    ResourcesDatabase::InitInstance();
    engine::AssetPtr box = ResourcesDatabase::LoadImmediately("common/Box.prefab");
    engine::AssetPtr rig = ResourcesDatabase::LoadImmediately("camera/CameraRig.prefab");
    ASSERT_TRUE(box && rig);
    ASSERT_TRUE(ResourcesDatabase::Park("common/Box.prefab", 2));
    // Parking again fills up to the count: still two.
    ASSERT_TRUE(ResourcesDatabase::Park("common/Box.prefab", 2));
    std::vector<engine::GameObject*> parked;
    // Park is given a path, and the copies are kept under the template's own Path().
    for (const auto& ref : ResourcesDatabase::parkedCopies[box->Path()]) {
        ASSERT_TRUE(ref);
        EXPECT_FALSE(ref->ActiveInHierarchy());
        // Raw pointers are kept to recognise the copies later. Once the first one is destroyed
        // below, its pointer must not be followed.
        parked.push_back(ref.Get());
    }
    ASSERT_EQ(parked.size(), 2u);
    // One of them goes with its scene's end before its turn.
    engine::Object::DestroyNow(parked[0]);

    // A snapshot taken inside the callback, so the checks see the object as it was handed over and
    // not as later frames left it.
    struct Made {
        engine::GameObject* go;
        std::string name;
        bool active;
        bool topLevel;
        int64_t frame;
    };
    std::vector<Made> made;
    auto note = [&made](engine::GameObject* go) {
        made.push_back({go, go->Name(), go->ActiveInHierarchy(), go->GetTransform()->Parent() == nullptr,
                        engine::Time::FrameCount()});
    };
    // Two copies were parked and one destroyed, so the first box request takes the survivor and
    // the second box request finds none. The rig between them shows that a woken copy uses up a
    // frame's turn just as a new one does.
    ResourcesDatabase::InstantiateX(box, note);
    ResourcesDatabase::InstantiateX(rig, note);
    ResourcesDatabase::InstantiateX(box, note);
    for (int i = 0; i < 5; ++i) engine.Step(1);
    ASSERT_EQ(made.size(), 3u);
    // The live parked copy, woken where a fresh copy goes, in the frame a copy would be made.
    EXPECT_EQ(made[0].go, parked[1]);
    EXPECT_TRUE(made[0].active);
    EXPECT_TRUE(made[0].topLevel);
    EXPECT_EQ(made[1].name, "CameraRig");
    EXPECT_EQ(made[1].frame - made[0].frame, 1);
    // None left: a fresh copy.
    EXPECT_NE(made[2].go, parked[1]);
    EXPECT_EQ(made[2].name, made[0].name);
    EXPECT_TRUE(made[2].active);

    engine::LogCapture log;
    // A shader loads as an asset but is no template, so it cannot be parked; a path with nothing
    // behind it fails as well and is logged.
    EXPECT_FALSE(ResourcesDatabase::Park("shaders/Std.shader", 1));
    EXPECT_FALSE(ResourcesDatabase::Park("common/Missing.prefab", 1));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Park: no template common/Missing.prefab"));
}

TEST_F(ResourcesTest, InstantiationQueuedFromANotifyWaitsAFrame) {
    engine::Engine engine;
    ASSERT_TRUE(AssetBundleManager::Initialize());
    ResourcesDatabase::InitInstance();
    int64_t loadedAt = -1, madeAt = -1;
    ResourcesDatabase::Load("camera/CameraRig.prefab", [&](engine::AssetPtr a) {
        loadedAt = engine::Time::FrameCount();
        ResourcesDatabase::InstantiateX(a, [&](engine::GameObject*) { madeAt = engine::Time::FrameCount(); });
    });
    for (int i = 0; i < 4; ++i) engine.Step(1);
    // Stops here if the load never answered, since the comparison below would then only compare
    // starting values.
    ASSERT_GE(loadedAt, 0);
    // A request made while the load queue is answering is not served in that same frame: loaded in
    // frame 3 means made in frame 4.
    EXPECT_EQ(madeAt, loadedAt + 1);
}

TEST_F(ResourcesTest, RawFilesAndTexts) {
    // The byte order mark is removed, while the CRLF line ends come through unchanged.
    EXPECT_EQ(ResourcesDatabase::GetResourceText("tables/hero.tab", false), "id\tname\r\n1\t英雄\r\n");
    EXPECT_EQ(ResourcesDatabase::GetResourceText("configs/version.cfg", false), "1.0.0");
    // A missing file reads as empty text, the same as an empty file would; the data form on the
    // next line gives a false value that can be tested.
    EXPECT_EQ(ResourcesDatabase::GetResourceText("tables/none.tab", false), "");
    EXPECT_FALSE(ResourcesDatabase::GetResourceData("tables/none.tab", false));

    // An updated copy (scrambled, UTF-16) wins unless ignored.
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string(
                                                               "2\0.\0"
                                                               "0\0",
                                                               6);
    // The text is the mark FF FE and then "2", "." and "0", each followed by a zero byte: 8 bytes
    // in all. Its lengths are given outright because a zero byte would end a C string, and the
    // literal is split so that \0 and the digit 0 do not join into one octal escape.
    ASSERT_TRUE(engine::File::WriteAllBytes(PathUtility::UpdatePath + "/configs_version_cfg.assetbundle",
                                            FileUtility::CopyFrom(engine::AsBytes(utf16), 5)));
    EXPECT_EQ(ResourcesDatabase::GetResourceText("configs/version.cfg", false), "2.0");
    // With true as the second argument the updated copy is passed over and the packaged text is
    // read.
    EXPECT_EQ(ResourcesDatabase::GetResourceText("configs/version.cfg", true), "1.0.0");

    // Without a BOM the text is GBK.
    ASSERT_TRUE(engine::File::WriteAllBytes(PathUtility::UpdatePath + "/tables_gbk_tab.assetbundle",
                                            engine::AsBytes("\xD6\xD0\xCE\xC4")));
    EXPECT_EQ(ResourcesDatabase::GetResourceText("tables/gbk.tab", false), "中文");
    EXPECT_EQ(ResourcesDatabase::GetDataDir(), base + "/package");
}

TEST_F(ResourcesTest, TableLoaderReadsThroughTheDatabase) {
    ResourcesDatabase::InstallTableSource();
    EXPECT_EQ(TableSource::Read("tables/hero.tab"), "id\tname\r\n1\t英雄\r\n");
    // Written after the first read: the next read must give row 2, so neither the packaged file
    // nor the text read before may be served again. The mark is removed here too.
    ASSERT_TRUE(engine::File::WriteAllText(PathUtility::UpdatePath + "/tables_hero_tab.assetbundle",
                                           "\xEF\xBB\xBFid\tname\r\n2\tB\r\n"));
    EXPECT_EQ(TableSource::Read("tables/hero.tab"), "id\tname\r\n2\tB\r\n");
    EXPECT_EQ(TableSource::Read("tables/none.tab"), "");
    TableSource::ResetReader();
}

// Before a fight the views it can show, and the effects, bullets and monsters it makes,
// are read and held, so that the clean-up after the loading view keeps them; the package's
// other templates, and fight templates it lacks, are left alone without a word.
TEST_F(ResourcesTest, AMissionReadsTheFightTemplatesAheadAndHoldsThem) {
    const std::string fight[] = {"ui/prefabsx/battle/buffPanel/UIRougeLikeBuffPanel.prefab",
                                 "ui/prefabsx/missionUI/UiReloadAni.prefab",
                                 "ui/prefabsx/battle3DUI/xhurtNumber.prefab",
                                 "effect/hit/blood.prefab",
                                 "bullet/pistol.prefab",
                                 "monster/gunman/gunman.prefab"};
    // The second path lies under battle as well, so being in that folder is not enough to be read
    // ahead.
    const std::string others[] = {"ui/prefabsx/maincity/UiMainCityView.prefab",
                                  "ui/prefabsx/battle/pvp/UIPVPEnd.prefab"};
    for (const std::string& path : fight) Write(content, path, R"({"format":"tmpl/1","root":{"name":"V"}})");
    for (const std::string& path : others) Write(content, path, R"({"format":"tmpl/1","root":{"name":"V"}})");
    // SetUp packed the tree before these templates were written, so it is packed again.
    ASSERT_TRUE(PackAndUse(content, base));
    engine::Engine engine;
    ASSERT_TRUE(AssetBundleManager::Initialize());
    ResourcesDatabase::InitInstance();
    engine::LogCapture log;
    PreLoader::WarmFightTemplates();
    // Comes straight after the reading, so a template that was read but not held would be open to
    // the clean-up.
    ResourcesDatabase::ManualGC(0);
    for (int i = 0; i < 4; ++i) engine.Step(1);
    // The checks below mean something only once the clean-up has finished; without this they could
    // pass before it had run.
    ASSERT_TRUE(log.Contains("## ManualGC Over!"));
    for (const std::string& path : fight) EXPECT_TRUE(engine::Assets::IsLoaded(path)) << path;
    for (const std::string& path : others) EXPECT_FALSE(engine::Assets::IsLoaded(path)) << path;
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "LoadAsset"));
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "AssetBundle"));
}

// The atlases the fight's views draw from are read with them, so that a panel's first
// showing reads none; an atlas the package lacks and those of views outside the fight are
// left to whoever asks for them.
TEST_F(ResourcesTest, AMissionReadsTheAtlasesOfItsFightViewsAhead) {
    // Makes a template with one Image whose sprite "s" comes from atlas/<name>/<name>.spriteatlas,
    // which ties a view to the atlas given.
    auto view = [](const char* atlas) {
        return std::string(R"({"format":"tmpl/1","root":{"name":"V","components":[{"type":"Image","f":{"sprite":)"
                           R"({"asset":"atlas/)") +
               atlas + "/" + atlas + R"(.spriteatlas","sub":"s"}}}]}})";
    };
    // "Missing" is left out on purpose: a view below refers to it, but no such atlas is packed.
    for (const char* atlas : {"BattleLucky", "Public", "CityOnly"})
        Write(content, std::string("atlas/") + atlas + "/" + atlas + ".spriteatlas",
              R"({"format":"atlas/1","sprites":[{"name":"s","rect":[0,0,4,4]}]})");
    Write(content, "ui/prefabsx/battle/luckyStory/UILuckyEvent.prefab", view("BattleLucky"));
    Write(content, "ui/prefabsx/missionUI/UiReloadAni.prefab", view("Public"));
    Write(content, "ui/prefabsx/battle/buffPanel/UIRougeLikeBuffPanel.prefab", view("Missing"));
    Write(content, "ui/prefabsx/maincity/UiMainCityView.prefab", view("CityOnly"));
    ASSERT_TRUE(PackAndUse(content, base));
    engine::Engine engine;
    ASSERT_TRUE(AssetBundleManager::Initialize());
    ResourcesDatabase::InitInstance();
    // The cache is static and the fixture's teardown does not clear it. Emptying it here makes
    // sure that what is found later was read by this test, and the clear at the end leaves nothing
    // for the next one.
    SpriteAtlasMgr::SpriteCache.clear();
    engine::LogCapture log;
    PreLoader::WarmFightTemplates();
    // No frame is stepped before these checks, so the atlases must be in the cache when
    // WarmFightTemplates returns.
    for (const char* atlas : {"BattleLucky", "Public"}) {
        auto it = SpriteAtlasMgr::SpriteCache.find(atlas);
        ASSERT_NE(it, SpriteAtlasMgr::SpriteCache.end()) << atlas;
        EXPECT_NE(it->second, nullptr) << atlas;
    }
    // An absent atlas must not even leave a null entry.
    EXPECT_FALSE(SpriteAtlasMgr::SpriteCache.contains("Missing"));
    EXPECT_FALSE(SpriteAtlasMgr::SpriteCache.contains("CityOnly"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    SpriteAtlasMgr::SpriteCache.clear();
}

TEST_F(ResourcesTest, ManualGcWithoutInstanceOnlyLogs) {
    engine::LogCapture log;
    // No engine or database instance exists yet, so the request is logged but nothing carries it
    // out.
    ResourcesDatabase::ManualGC(1);
    EXPECT_TRUE(log.Contains("## start ManualGC!"));
    EXPECT_FALSE(log.Contains("## ManualGC Over!"));

    engine::Engine engine;
    ResourcesDatabase::InitInstance();
    // The same capture is still open, and the check above found no end message, so the one found
    // below can only come from this call.
    ResourcesDatabase::ManualGC(0.1f);
    for (int i = 0; i < 10; ++i) engine.Step(1);
    EXPECT_TRUE(log.Contains("## ManualGC Over!"));
}

// The bundled content, packed by the game's rules, reads back through the
// database exactly as the table loader reads the source folder.
TEST(PackedContent, TablesReadBackFromThePackage) {
    const std::string base = engine::testing::TempDir().string();
    engine::PackResult r = ResourcePacking::Pack("content", base + "/package", true);
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    engine::Paths::SetDataPath(base + "/package");
    engine::Paths::SetPersistentPath(base + "/persistent");
    PathUtility::Init();
    ResourcesDatabase::InstallTableSource();
    // Reads the source files directly and serves as the reference for the packaged ones.
    const TableSource::Reader source = TableSource::Folder("content");
    const std::vector<std::string> files = engine::File::ListFiles("content/tables", ".tab");
    // With no tables found, the loop would compare nothing and the test would still pass.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        // Both readers take paths below content: content/tables/hero.tab is asked for as
        // tables/hero.tab.
        const std::string path = file.substr(std::string("content/").size());
        EXPECT_EQ(TableSource::Read(path), source(path)) << path;
    }
    TableSource::ResetReader();
}

// A scene that cannot be made (its bundle gone, no such scene, a file that cannot be read)
// is logged, makes no root in the old scene and hands back null.
TEST_F(ResourcesTest, FailedSceneLoadMakesNoRootAndHandsBackNull) {
    const std::string gone = "scenes/Gone.corvex";
    const std::string broken = "scenes/Broken.corvex";
    Write(content, gone, R"({"format":"scene/1","roots":[{"name":"Gone"}]})");
    Write(content, broken, R"({"format":"scene/1","roots":[{"name":"Broken","components":[{"type":"NoSuchPart"}]}]})");
    ASSERT_TRUE(PackAndUse(content, base));
    // Deleted after packing, so the scene was packed but its bundle file is absent. That differs
    // from Nowhere, which never existed, and from Broken, whose file is there but names an unknown
    // component type.
    ASSERT_TRUE(engine::File::Delete(PathUtility::AssetBundlePath + "/" + PathUtility::GetAbName(gone)));
    engine::Engine engine;
    ASSERT_TRUE(AssetBundleManager::Initialize());
    // Loads a good scene first, so that there is an active scene which the failures have to leave
    // in place.
    engine::Routines::StartOnWorld(
        AssetBundleManager::LoadLevelAsync("launcher/launcher.corvex", engine::LoadMode::Single, nullptr));
    engine.Step(10);
    const engine::Scene* old = engine::Scenes::Active();
    ASSERT_TRUE(old && old->Name() == "launcher");

    for (const std::string& path : {gone, std::string("scenes/Nowhere.corvex"), broken}) {
        // The routine works with the address of this deploy and with references to the locals
        // below, so it has to finish within the steps of this pass.
        SceneDeploy deploy;
        deploy.ScenePath = path;
        engine::LogCapture log;
        std::vector<float> progress;
        int finished = 0;
        // A marker that is neither null nor a real object and is never followed. It lets the check
        // tell a callback that handed back null from one that never ran.
        GameScene* root = reinterpret_cast<GameScene*>(1);
        engine::Routines::StartOnWorld(GameScene::LoadImpl(
            &deploy, [&](float p) { progress.push_back(p); },
            [&](GameScene* r) {
                ++finished;
                root = r;
            }));
        engine.Step(10);
        // Exactly one answer is due: none would leave the caller waiting, and two would make it go
        // on twice.
        EXPECT_EQ(finished, 1) << path;
        EXPECT_EQ(root, nullptr) << path;
        // A failed load reports no progress at all.
        EXPECT_TRUE(progress.empty()) << path;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "LoadScene failed, no scene root made: " + path)) << path;
        EXPECT_EQ(engine::GameObject::FindObjectOfType(GameScene::StaticType(), true), nullptr) << path;
        EXPECT_EQ(GameScene::ActiveScene(), nullptr) << path;
        EXPECT_EQ(engine::Scenes::Active(), old) << path;
    }

    // The same flow with a scene that loads makes its root there.
    SceneDeploy launcher;
    launcher.ScenePath = "launcher/launcher.corvex";
    GameScene* made = nullptr;
    // A null progress callback is accepted.
    engine::Routines::StartOnWorld(GameScene::LoadImpl(&launcher, nullptr, [&](GameScene* r) { made = r; }));
    engine.Step(10);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GameScene::ActiveScene(), made);
    EXPECT_NE(engine::Scenes::Active(), old);
}
