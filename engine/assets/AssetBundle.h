#pragma once
// Bundles: containers of assets, a zip file or a folder with the same layout.
//
//   bundle.json    {"name":"camera.assetbundle",
//                   "assets":[{"path":"Assets/resourcex/camera/CameraRig.prefab",
//                              "kind":"template","entry":"0001.json"}]}
//   <entries>      the asset files, named by "entry"
//
// The manifest bundle ("streamingassets.assetbundle") has no assets but a
// manifest.json: {"bundles":{"camera.assetbundle":{"deps":["common.assetbundle"],
// "sha256":"..."}}} with each bundle's direct dependencies and the SHA-256 of
// its zip file.
//
//   auto b = engine::AssetBundle::Open(path);             // synchronous
//   engine::AssetPtr a = b->LoadAsset("Assets/resourcex/camera/CameraRig.prefab");
//   b->Unload(false);                                    // closed; loaded assets stay
//
//   engine::Bundles::Initialize();                       // the manifest bundle
//   engine::Bundles::Open("launcher_launcher_corvex.assetbundle");  // and its dependencies
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class Package;

class BundleManifest {
public:
    // Null with a reason when the text is not a manifest.
    static std::unique_ptr<BundleManifest> Parse(std::string_view json, std::string* error = nullptr);
    std::string ToJson() const;

    struct Entry {
        std::string name;
        std::vector<std::string> deps;  // direct, as listed
        std::string sha256;             // lower-case hex; empty for folders
    };
    void Add(Entry entry);  // replaces an entry of the same name

    // Every bundle named, sorted.
    std::vector<std::string> AllBundles() const;
    bool Has(std::string_view bundle) const;
    std::vector<std::string> DirectDependencies(std::string_view bundle) const;
    // Dependencies of dependencies included, each once, nearest first; never the
    // bundle itself (cycles are allowed).
    std::vector<std::string> AllDependencies(std::string_view bundle) const;
    std::string Sha256(std::string_view bundle) const;

private:
    const Entry* FindEntry(std::string_view bundle) const;
    std::vector<Entry> entries_;  // sorted by name
};

class AssetBundle {
public:
    struct OpenOptions {
        // Lower-case hex SHA-256 the zip file must have; empty: not checked.
        std::string sha256;
    };
    // Opens a bundle file (zip) or folder. Null (logged) when it cannot be read,
    // has no valid bundle.json, fails its checksum, or a bundle of the same name
    // is already open.
    static std::shared_ptr<AssetBundle> Open(const std::string& path, const OpenOptions& options);
    static std::shared_ptr<AssetBundle> Open(const std::string& path) { return Open(path, OpenOptions{}); }
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& FilePath() const { return filePath_; }
    bool IsOpen() const { return package_ != nullptr; }

    // Full names ("Assets/resourcex/..."), in bundle.json order.
    std::vector<std::string> AssetNames() const;
    std::vector<std::string> ScenePaths() const;
    bool Contains(std::string_view name) const;

    // The asset (a full name or a resource path), untyped; loaded once and shared
    // through the asset database. Null (logged) when absent or unreadable, or
    // after Unload.
    AssetPtr LoadAsset(std::string_view name);
    // The entry's bytes and kind; false when absent or closed.
    bool ReadEntry(std::string_view name, std::string& kind, Bytes& bytes) const;

    // The manifest of a manifest bundle (null for other bundles).
    const BundleManifest* Manifest() const { return manifest_.get(); }

    // Closes the container. unloadAllLoadedObjects false: assets already loaded
    // stay alive and usable; true: they are unloaded too.
    void Unload(bool unloadAllLoadedObjects);

    // Every open bundle, in the order they were opened.
    static std::vector<std::shared_ptr<AssetBundle>> AllLoaded();
    static std::shared_ptr<AssetBundle> FindLoaded(std::string_view name);
    // Open bundles in order, for the database's lookups.
    static std::shared_ptr<AssetBundle> FindHolder(std::string_view fullName);

private:
    struct Item {
        std::string path;
        std::string kind;
        std::string entry;
    };
    AssetBundle() = default;
    const Item* FindItem(std::string_view fullName) const;

    std::string name_;
    std::string filePath_;
    std::unique_ptr<Package> package_;
    std::vector<Item> items_;
    std::vector<std::string> loaded_;  // full names loaded from here
    std::unique_ptr<BundleManifest> manifest_;
};

// Opens bundles by name with their dependencies and counts references: each
// Open adds one to the bundle; its dependencies (all of them, transitively) are
// opened, or gain one reference, only when the bundle itself is first opened.
// Files are looked for in the update folder first, then streaming assets
// (engine/text/Paths.h).
class Bundles {
public:
    static constexpr const char* ManifestBundleName = "streamingassets.assetbundle";

    // Opens the manifest bundle and reads its manifest; a second call does
    // nothing. False (logged) when it cannot be read.
    static bool Initialize();
    static const BundleManifest* Manifest();

    // Null (logged) before Initialize or when the file cannot be opened; a bundle
    // that fails is still counted, as an entry without a container.
    static std::shared_ptr<AssetBundle> Open(std::string_view name);
    // The bundle, only when it and every dependency recorded for it are open.
    static std::shared_ptr<AssetBundle> Get(std::string_view name);
    // One reference less (and one less on each recorded dependency when asked);
    // at zero the bundle is closed, keeping its loaded assets.
    static void Release(std::string_view name, bool releaseDependencies);
    static int RefCount(std::string_view name);
    // Containers opened so far (the manifest bundle included).
    static int FilesOpened();
    // The file a bundle name reads from: update folder, else streaming assets.
    static std::string PathOf(std::string_view name);
    // Closes everything (keeping loaded assets) and forgets the manifest.
    static void Shutdown();
};

}  // namespace engine
