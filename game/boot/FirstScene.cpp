#include "game/boot/FirstScene.h"

#include <memory>
#include <utility>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/SceneLoader.h"
#include "engine/script/Hotfix.h"
#include "engine/text/File.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/GameWorld.h"
#include "game/boot/PathUtility.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/Yielders.h"

namespace {

engine::Routine LoadBootRoutine() {
    // Only the package's copy: it is there before any update, and a broken download
    // can never keep the chain that would mend it from starting.
    std::shared_ptr<engine::AssetBundle> bundle;
    const std::string path = FirstScene::BootBundlePath();
    if (engine::File::Exists(path) || engine::File::FolderExists(path)) {
        bundle = engine::AssetBundle::Open(path);
        if (!bundle) Dbg::LogError("cannot open the boot scene's bundle " + path);
    }
    std::shared_ptr<engine::SceneLoadOperation> op = engine::SceneLoader::LoadAsync(
        PathUtility::GetAssetNamePath(FirstScene::BootScene), engine::LoadMode::Single);
    while (op && !op->IsDone()) co_await Yielders::Frame;
    // The scene has taken what it read; later bundles come through the manager.
    if (bundle) bundle->Unload(false);
}

engine::Routine LoadLauncherRoutine(std::string scene) {
    if (!AssetBundles::AssetBundleManager::Initialize()) co_return;
    engine::Routine load = AssetBundles::AssetBundleManager::LoadLevelAsync(scene, engine::LoadMode::Single, nullptr);
    co_await load;
}

}  // namespace

std::string FirstScene::BootBundlePath() {
    HOTFIX_STATIC(FirstScene, BootBundlePath);
    PathUtility::EnsureInit();
    return PathUtility::AssetBundlePath + "/" + PathUtility::GetAbName(BootScene);
}

std::string FirstScene::Choose() {
    HOTFIX_STATIC(FirstScene, Choose);
    const std::string bundle = BootBundlePath();
    if (engine::File::Exists(bundle) || engine::File::FolderExists(bundle)) return BootScene;
    if (!engine::SceneLoader::Locate(BootScene).empty()) return BootScene;
    return GameWorld::LauncherScene;
}

engine::Routine FirstScene::Load(std::string scene) {
    HOTFIX_STATIC(FirstScene, Load, scene);
    if (scene == BootScene) return LoadBootRoutine();
    return LoadLauncherRoutine(std::move(scene));
}
