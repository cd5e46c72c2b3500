/*
 * Opens bundles by name, keeps them in one map with a reference count, and hands out assets and
 * scenes from them. Initialize has to come first: LoadAssetBundle only logs an error while the
 * manifest pointer is null. A load counts or opens the bundle and, on its first opening, its
 * dependencies; GetLoadedAssetBundle then checks that the recorded group is complete. Unloading
 * lowers the same counts and closes a bundle at zero. The state is static and no lock guards it.
 */
#include "game/boot/AssetBundleManager.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/boot/PathUtility.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/Yielders.h"

namespace AssetBundles {

std::shared_ptr<engine::AssetBundle> AssetBundleManager::ShadersBundle;
const engine::BundleManifest* AssetBundleManager::_assetBundleManifest = nullptr;
std::map<std::string, std::unique_ptr<LoadedAssetBundle>> AssetBundleManager::LoadedAssetBundles;
std::map<std::string, std::vector<std::string>> AssetBundleManager::Dependencies;
std::shared_ptr<engine::AssetBundle> AssetBundleManager::manifestBundle_;

namespace {

// The arguments are taken by value because the coroutine can outlive the references its caller
// passed. The bundle reference taken here is not given back when the scene is loaded. A null
// operation skips the loop, so the routine ends without a progress call.
engine::Routine LoadLevelRoutine(std::string scenePath, engine::LoadMode mode, std::function<void(float)> progress) {
    AssetBundleManager::LoadAssetBundle(PathUtility::GetAbName(scenePath));
    std::shared_ptr<engine::SceneLoadOperation> op = engine::SceneLoader::LoadAsync(
        PathUtility::GetAssetNamePath(scenePath), mode);
    while (op && !op->IsDone()) {
        if (progress) progress(op->Progress());
        co_await Yielders::Frame;
    }
}

}  // namespace

std::shared_ptr<engine::AssetBundle> AssetBundleManager::OpenFile(const std::string& assetBundleName) {
    HOTFIX_STATIC(AssetBundleManager, OpenFile, assetBundleName);
    engine::AssetBundle::OpenOptions options;
    // The expected hash comes from the manifest, so none is set while Initialize opens the
    // manifest bundle itself.
    if (_assetBundleManifest) options.sha256 = _assetBundleManifest->Sha256(assetBundleName);
    return engine::AssetBundle::Open(PathUtility::GetAbPath(assetBundleName), options);
}

bool AssetBundleManager::Initialize() {
    HOTFIX_STATIC(AssetBundleManager, Initialize);
    if (_assetBundleManifest) return true;
    LoadedAssetBundles.clear();
    manifestBundle_ = OpenFile(ManifestBundleName);
    if (!manifestBundle_ || !manifestBundle_->Manifest()) {
        Dbg::LogError(std::string("cannot open the bundle manifest ") + ManifestBundleName);
        manifestBundle_.reset();
        return false;
    }
    // This raw pointer is obtained from manifestBundle_, which is held alongside it. Being
    // non-null, it also makes later calls return early.
    _assetBundleManifest = manifestBundle_->Manifest();
    const std::string shaders(PathUtility::ShaderBundleName);
    ShadersBundle = OpenFile(shaders);
    // A shader bundle that failed to open is still entered, with a null bundle and a count of 1,
    // and start-up goes on.
    LoadedAssetBundles[shaders] = std::make_unique<LoadedAssetBundle>(ShadersBundle);
    engine::Log::Info("shader bundle load finished!" + (ShadersBundle ? ShadersBundle->Name() : shaders));
    return true;
}

void AssetBundleManager::LoadAssetBundle(const std::string& assetBundleName) {
    HOTFIX_STATIC(AssetBundleManager, LoadAssetBundle, assetBundleName);
    if (!_assetBundleManifest) {
        Dbg::LogError("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
        return;
    }
    // Read before the internal load, which adds the entry. Loading A twice, with B as its
    // dependency, leaves A at 2 and B at 1.
    const bool wasOpen = LoadedAssetBundles.count(assetBundleName) != 0;
    LoadAssetBundleInternal(assetBundleName);
    if (!wasOpen) LoadDependencies(assetBundleName);
}

void AssetBundleManager::LoadAssetBundleInternal(const std::string& assetBundleName) {
    HOTFIX_STATIC(AssetBundleManager, LoadAssetBundleInternal, assetBundleName);
    auto it = LoadedAssetBundles.find(assetBundleName);
    if (it != LoadedAssetBundles.end()) {
        ++it->second->ReferencedCount;
        return;
    }
    // The new entry starts at a count of 1. A file that fails to open gets an entry too, so later
    // loads raise its count and do not try the file again.
    LoadedAssetBundles[assetBundleName] = std::make_unique<LoadedAssetBundle>(OpenFile(assetBundleName));
}

void AssetBundleManager::LoadDependencies(const std::string& assetBundleName) {
    HOTFIX_STATIC(AssetBundleManager, LoadDependencies, assetBundleName);
    std::vector<std::string> deps = _assetBundleManifest->AllDependencies(assetBundleName);
    if (deps.empty()) return;
    // GetLoadedAssetBundle and UnloadAssetBundle read this record. The internal load does not
    // recurse, so indirect dependencies open only if AllDependencies lists them.
    Dependencies[assetBundleName] = deps;
    for (const std::string& dep : deps) LoadAssetBundleInternal(dep);
}

LoadedAssetBundle* AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName) {
    HOTFIX_STATIC(AssetBundleManager, GetLoadedAssetBundle, assetBundleName);
    auto it = LoadedAssetBundles.find(assetBundleName);
    if (it == LoadedAssetBundles.end()) return nullptr;
    auto deps = Dependencies.find(assetBundleName);
    if (deps != Dependencies.end()) {
        for (const std::string& dep : deps->second) {
            if (!LoadedAssetBundles.count(dep)) return nullptr;
        }
    }
    return it->second.get();
}

engine::AssetPtr AssetBundleManager::LoadAsset(const std::string& assetBundleName, const std::string& assetPath) {
    HOTFIX_STATIC(AssetBundleManager, LoadAsset, assetBundleName, assetPath);
    // The reference is taken before any check, so a call that returns null may have raised the
    // count too.
    LoadAssetBundle(assetBundleName);
    LoadedAssetBundle* entry = GetLoadedAssetBundle(assetBundleName);
    if (!entry || !entry->m_AssetBundle || !entry->m_AssetBundle->IsOpen()) return nullptr;
    const std::string& name = PathUtility::GetAssetNamePath(assetPath);
    if (!entry->m_AssetBundle->Contains(name)) return nullptr;
    return entry->m_AssetBundle->LoadAsset(name);
}

engine::Routine AssetBundleManager::LoadLevelAsync(const std::string& scenePath, engine::LoadMode mode,
                                                   std::function<void(float)> progress) {
    HOTFIX_STATIC(AssetBundleManager, LoadLevelAsync, scenePath, mode, progress);
    return LoadLevelRoutine(scenePath, mode, std::move(progress));
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName, bool unloadDependencies) {
    HOTFIX_STATIC(AssetBundleManager, UnloadAssetBundle, assetBundleName, unloadDependencies);
    auto deps = Dependencies.find(assetBundleName);
    if (deps != Dependencies.end()) {
        if (unloadDependencies) {
            const std::vector<std::string> list = deps->second;
            for (const std::string& dep : list) UnloadAssetBundleInternal(dep);
        }
        // The record goes before the bundle itself is released: with a dependency already closed,
        // GetLoadedAssetBundle would return null and the release below would do nothing.
        Dependencies.erase(assetBundleName);
    }
    UnloadAssetBundleInternal(assetBundleName);
}

void AssetBundleManager::UnloadAssetBundleInternal(const std::string& assetBundleName) {
    HOTFIX_STATIC(AssetBundleManager, UnloadAssetBundleInternal, assetBundleName);
    LoadedAssetBundle* entry = GetLoadedAssetBundle(assetBundleName);
    if (!entry) return;
    // A count of 2 drops to 1 and the bundle stays; the next release reaches 0 and closes it.
    if (--entry->ReferencedCount > 0) return;
    if (entry->m_AssetBundle) entry->m_AssetBundle->Unload(false);
    // The static pointer is a second owner of the shader bundle. The comparison needs the entry,
    // so the erase comes last.
    if (entry->m_AssetBundle == ShadersBundle) ShadersBundle.reset();
    LoadedAssetBundles.erase(assetBundleName);
}

void AssetBundleManager::ResetForTesting() {
    HOTFIX_STATIC(AssetBundleManager, ResetForTesting);
    for (auto& [name, entry] : LoadedAssetBundles) {
        // Closed explicitly, since a shared pointer held elsewhere could keep the bundle object
        // alive after the map is cleared.
        if (entry->m_AssetBundle) entry->m_AssetBundle->Unload(false);
    }
    LoadedAssetBundles.clear();
    Dependencies.clear();
    if (manifestBundle_) manifestBundle_->Unload(false);
    manifestBundle_.reset();
    ShadersBundle.reset();
    _assetBundleManifest = nullptr;
}

}  // namespace AssetBundles
