#pragma once
// The resource bundles the game runs on. Bundles open synchronously from the
// update folder or the streaming-assets folder (PathUtility::GetAbPath), each
// with its dependencies, and are counted by reference. Initialize opens the
// manifest bundle and the shader bundle; from then on every bundle ever opened
// stays open until the application ends.
//
//   AssetBundles::AssetBundleManager::Initialize();
//   engine::AssetPtr rig = AssetBundleManager::LoadAsset("camera.assetbundle", "camera/CameraRig.prefab");
//   co_await AssetBundleManager::LoadLevelAsync("launcher/launcher.corvex", engine::LoadMode::Single, nullptr);
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace AssetBundles {

// An open bundle (or one whose file failed to open: null m_AssetBundle) and its references.
class LoadedAssetBundle {
public:
    explicit LoadedAssetBundle(std::shared_ptr<engine::AssetBundle> assetBundle)
        : m_AssetBundle(std::move(assetBundle)) {}

    std::shared_ptr<engine::AssetBundle> m_AssetBundle;
    int32_t ReferencedCount = 1;
};

class AssetBundleManager {
public:
    static constexpr const char* ManifestBundleName = "streamingassets.assetbundle";

    static std::shared_ptr<engine::AssetBundle> ShadersBundle;
    // The manifest of all bundles; null until initialised.
    static const engine::BundleManifest* _assetBundleManifest;
    static std::map<std::string, std::unique_ptr<LoadedAssetBundle>> LoadedAssetBundles;
    static std::map<std::string, std::vector<std::string>> Dependencies;

    // Opens the manifest and the shader bundle; a second call does nothing.
    // False (logged) when the manifest bundle cannot be opened: start-up stops.
    static bool Initialize();
    // The asset "Assets/resourcex/" + assetPath from the bundle (opened with its
    // dependencies; one more reference each call); null when it is not there.
    static engine::AssetPtr LoadAsset(const std::string& assetBundleName, const std::string& assetPath);
    // Loads the scene across frames, calling progress (when set) with the load's
    // fraction at the end of each frame until it is done.
    static engine::Routine LoadLevelAsync(const std::string& scenePath, engine::LoadMode mode,
                                          std::function<void(float)> progress);
    // The entry of an open bundle, only when every recorded dependency is open too.
    static LoadedAssetBundle* GetLoadedAssetBundle(const std::string& assetBundleName);
    static void LoadAssetBundle(const std::string& assetBundleName);
    static void UnloadAssetBundle(const std::string& assetBundleName, bool unloadDependencies);

    // Closes everything and forgets the manifest (tests).
    static void ResetForTesting();

private:
    static void LoadAssetBundleInternal(const std::string& assetBundleName);
    static void LoadDependencies(const std::string& assetBundleName);
    static void UnloadAssetBundleInternal(const std::string& assetBundleName);
    static std::shared_ptr<engine::AssetBundle> OpenFile(const std::string& assetBundleName);

    static std::shared_ptr<engine::AssetBundle> manifestBundle_;
};

}  // namespace AssetBundles
