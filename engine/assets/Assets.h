#pragma once
// The asset database: every asset loaded once by name and shared while someone
// holds it. Names are resource paths ("camera/CameraRig.prefab") or full names
// ("Assets/resourcex/camera/CameraRig.prefab"); both name the same asset.
//
//   engine::Assets::MountFolder(sourceRoot);            // <root>/Assets/resourcex/... (tests, tools)
//   auto rig = engine::Assets::Load<engine::TemplateAsset>("camera/CameraRig.prefab");
//   engine::Instantiate(rig->Root());
//   auto op = engine::Assets::UnloadUnused();            // done by the next frame
//
// Where an asset is looked for: the open bundles (in the order they were
// opened), then the mounted folders. References inside templates and scenes
// ({"asset":...}) are resolved the same way while they are read.
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

class Assets {
public:
    // "Assets/resourcex/" + path, "\" turned into "/"; full names stay as they are.
    static std::string FullName(std::string_view path);
    // The same, written into scratch only when path is not a full name already (the
    // lookups on every load then copy nothing); valid while path and scratch are.
    static std::string_view FullName(std::string_view path, std::string& scratch);
    // The resource path of a full name (the prefix removed).
    static std::string ResourcePath(std::string_view name);

    // The asset, loading it on first use; null (logged) when no bundle or folder
    // has it or its content does not read.
    static AssetPtr Load(std::string_view name);
    // Null (logged) also when the asset is not a T.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        AssetPtr a = Load(name);
        if (!a) return nullptr;
        if (!a->GetType().IsA(T::StaticType())) {
            LogWrongKind(*a, T::StaticType());
            return nullptr;
        }
        return std::static_pointer_cast<T>(a);
    }
    // Already loaded only; never reads.
    static AssetPtr Find(std::string_view name);
    static bool IsLoaded(std::string_view name) { return Find(name) != nullptr; }
    static size_t LoadedCount();

    // Reads an asset without keeping it in the database (scenes, tools).
    static AssetPtr ReadUncached(std::string_view name);
    // The raw file of an asset from the bundles or folders; false when absent.
    static bool ReadBytes(std::string_view name, std::string& kind, Bytes& bytes);

    // Whether an open bundle or a mounted folder has the asset (nothing is read).
    static bool Exists(std::string_view name);

    // A folder laid out as a source tree: <root>/Assets/resourcex/<resource path>.
    static void MountFolder(std::string root);
    static void UnmountFolder(std::string_view root);
    static std::vector<std::string> MountedFolders();

    // Single unload: the asset's content is freed and the database forgets it;
    // handles still held read IsLoaded() false. A later Load reads it again.
    static void Unload(const AssetPtr& asset);
    // Drops every asset nothing outside the database holds (repeatedly, so an
    // asset held only by another dropped one goes too). Done by the next frame;
    // at once without a running engine.
    static AsyncOperationPtr UnloadUnused();
    // The download cache of the original platform: nothing to clear here.
    static bool ClearDownloadCache() { return true; }

    // Reads and caches an asset from given bytes under its name (bundles use it).
    static AssetPtr Adopt(std::string_view name, std::string_view kind, ByteView bytes);
    // Forgets every asset and mount (tests).
    static void ResetForTesting();

private:
    static void LogWrongKind(const Asset& asset, const TypeInfo& wanted);
};

// Instantiates a template asset through engine::Instantiate. Null for a null
// asset or one that is not a template (nothing logged: callers test which).
class GameObject;
struct InstantiateOptions;
GameObject* InstantiateAsset(const Asset* asset, const InstantiateOptions& options);
GameObject* InstantiateAsset(const Asset* asset);

}  // namespace engine
