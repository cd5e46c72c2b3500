// A resource update replaces the loading-view bundle: the run that downloads it loads
// the new bundle (its checksum against the new manifest passes), and the next run,
// with no update to fetch, starts from it. The run starts as the executable does: the
// boot scene from the package, the boot chain against the local test server, the
// launcher scene from the bundles.

#include "game/boot/tests/BootChainFixture.h"

#include <filesystem>
#include <set>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Routine.h"
#include "engine/text/Hash.h"
#include "game/boot/FirstScene.h"
#include "game/boot/FirstStartGame.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLoadingView = "ui/prefabsx/loading/missionLoadingView.prefab";

// A file's bytes as they are ("" when missing).
std::string Raw(const std::string& path) {
    engine::IoResult<engine::Bytes> r = engine::File::ReadAllBytes(path);
    return r ? std::string(r.value.begin(), r.value.end()) : std::string();
}

class UpdateReplacesABundle : public boottest::BootFixture {
protected:
    void SetUp() override {
        const std::string root = engine::testing::TempDir().string();
        fs::copy("content", root + "/content", fs::copy_options::recursive);
        // A launcher scene that only marks its arrival: the launcher's own start-up is not this test's.
        ASSERT_TRUE(engine::File::WriteAllText(root + "/content/launcher/launcher.corvex",
                                               R"({"format":"scene/1","roots":[{"id":1,"name":"Launcher"}]})"));
        Boot(3);
        Platform::ForceOnline = false;
        loadingBundle = PathUtility::GetAbName(kLoadingView);

        // The next version: the same content with one more object in the loading view.
        const std::string next = base + "/next";
        fs::copy(base + "/content", next, fs::copy_options::recursive);
        ASSERT_TRUE(engine::File::WriteAllText(next + "/" + kLoadingView, R"({"format":"tmpl/1","root":{
  "id":1,"name":"missionLoadingView",
  "components":[{"id":2,"type":"LoadingViewBind","f":{"tip":{"ref":11},"slider":{"ref":21}}}],
  "children":[
    {"id":10,"name":"tip","components":[{"id":11,"type":"Text"}]},
    {"id":20,"name":"slider","components":[{"id":21,"type":"Slider"}]},
    {"id":30,"name":"addedByTheUpdate"}
  ]}})"));
        const engine::PackResult packed = ResourcePacking::Pack(next, base + "/next-package", true);
        ASSERT_TRUE(packed.ok);

        // Every bundle file that differs from the installed one goes into the update.
        const std::string installed = base + "/package/streamingassets";
        std::string files;
        for (const auto& entry : fs::directory_iterator(base + "/next-package/streamingassets")) {
            const std::string name = entry.path().filename().string();
            const std::string body = Raw(entry.path().string());
            if (Raw(installed + "/" + name) == body) continue;
            updated.insert(name);
            server.Route("GET", "/res/" + name, engine::TestResponse::Text(body));
            files += std::string(files.empty() ? "" : ",") + "{\"name\":\"" + name + "\",\"md5\":\"" +
                     engine::Md5Hex(body) + "\",\"size\":" + std::to_string(body.size()) + ",\"ver\":4}";
            if (name == loadingBundle) newLoadingSha = engine::Sha256Hex(engine::AsBytes(body));
        }
        const std::string manifest = "{\"fromver\":1,\"tover\":4,\"files\":[" + files + "]}";
        server.Route("GET", "/res/update.json", engine::TestResponse::Text(manifest));
        server.Route("GET", "/res/update.json.sig", engine::TestResponse::Text(Sign(manifest)));
        engine::SceneLoader::InstallSource();
    }

    // One run as the executable makes it, up to the launcher scene.
    void Run() {
        const std::string first = FirstScene::Choose();
        ASSERT_EQ(first, FirstScene::BootScene);
        engine::Routines::StartOnWorld(FirstScene::Load(first));
        ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("Launcher") != nullptr; }, 10000));
    }

    // A process ends: everything the run held is let go; the folders stay.
    void NextProcess() {
        AssetBundles::AssetBundleManager::ResetForTesting();
        ResourcesDatabase::ResetForTesting();
        engine::Assets::ResetForTesting();
        HttpConfig::ResetForTests();
        Net::Reset();
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine::SceneLoader::InstallSource();
    }

    // The loading view the bundle manager gives now is the updated one.
    void ExpectUpdatedLoadingView() {
        const engine::BundleManifest* manifest = AssetBundles::AssetBundleManager::_assetBundleManifest;
        ASSERT_NE(manifest, nullptr);
        EXPECT_EQ(manifest->Sha256(loadingBundle), newLoadingSha);
        EXPECT_NE(AssetBundles::AssetBundleManager::ShadersBundle, nullptr);
        engine::AssetPtr view = AssetBundles::AssetBundleManager::LoadAsset(loadingBundle, kLoadingView);
        ASSERT_NE(view, nullptr);
        AssetBundles::LoadedAssetBundle* entry = AssetBundles::AssetBundleManager::GetLoadedAssetBundle(loadingBundle);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->m_AssetBundle, nullptr);
        EXPECT_EQ(entry->m_AssetBundle->FilePath(), PathUtility::UpdatePath + "/" + loadingBundle);
        ASSERT_NE(engine::InstantiateAsset(view.get()), nullptr);
        EXPECT_NE(engine::GameObject::Find("missionLoadingView/addedByTheUpdate"), nullptr);
    }

    std::string loadingBundle;
    std::string newLoadingSha;
    std::set<std::string> updated;
};

TEST_F(UpdateReplacesABundle, InTheRunThatDownloadsItAndTheNextRun) {
    ASSERT_TRUE(updated.count(loadingBundle));
    ASSERT_TRUE(updated.count(AssetBundles::AssetBundleManager::ManifestBundleName));
    ASSERT_FALSE(newLoadingSha.empty());

    // The run that downloads the update.
    RouteAddresses("", "/res/update.json");
    engine::LogCapture log;
    Run();
    EXPECT_EQ(server.RequestCount("/res/" + loadingBundle), 1u);
    EXPECT_TRUE(engine::File::Exists(PathUtility::UpdatePath + "/" + loadingBundle));
    ExpectUpdatedLoadingView();
    for (const engine::LogMessage& m : log.Messages()) {
        EXPECT_FALSE(m.type == engine::LogType::Error && m.text.find(loadingBundle) != std::string::npos) << m.text;
    }
    // The boot screen's dialog left with the boot scene; the boot component stays.
    ASSERT_NE(FirstStartGame::Inst.Get(), nullptr);
    EXPECT_EQ(FirstStartGame::Inst->updateDialog.Get(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("UpdateDialog"), nullptr);

    // The next run has no update to fetch and starts from what the last one downloaded.
    NextProcess();
    RouteAddresses("", "");
    Run();
    EXPECT_EQ(server.RequestCount("/res/" + loadingBundle), 1u);
    ExpectUpdatedLoadingView();
}

}  // namespace
