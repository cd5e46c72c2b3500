#pragma once
// Where everything lives on the device, and the naming rules that turn a
// resource path ("ui/icons/a.png") into the bundle that holds it and into the
// flat file name of a raw resource file.
//
//   PathUtility::GetAbName("camera/CameraRig.prefab")   // "camera.assetbundle"
//   PathUtility::GetUniquePath("configs/version.cfg")   // "configs_version_cfg.assetbundle"
//   PathUtility::GetAbPath("camera.assetbundle")        // update folder first, else streaming assets
//
// The folders come from engine::Paths (set at start from the command line).
// They are read on first use; Init() reads them again (tests set new folders).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PathUtility {
public:
    static const std::vector<std::string> CustomPath;  // folders with a bundle of their own, in search order
    static std::string AssetsPath;
    static std::string ResourcesPath;
    static std::string SerializablePath;
    static std::string AssetBundlePath;
    static std::string StoragePath;
    static std::string UpdatePath;
    static std::string ProjectPath;
    static std::string ResourcesPathToProjectPath;
    static constexpr std::string_view ShaderBundleName = "shaders.assetbundle";
    // The name under which a bundle manifest stores its manifest object.
    static constexpr std::string_view ManifestAssetName = "AssetBundleManifest";

    // Reads the folders from engine::Paths and creates the update folder.
    static void Init();
    // Init() unless done already. The methods call it; code that reads the
    // fields above directly calls it first.
    static void EnsureInit();

    static std::string FormatPath(std::string_view path);
    static std::string NativePath();
    static std::string GetDivPlatformNativeUrlPath(std::string_view path);
    static std::string ProjectPathToFullPath(std::string_view path);
    static std::string ResourcesPathToFullPath(std::string_view path);
    static std::string FullPathToProjectPath(std::string_view path);
    static std::string FullPathToResourcePath(std::string_view path);
    static std::string ProjectPathToResourcesPath(std::string_view path);
    static std::string GetResourcesPathToProjectPath(std::string_view path);
    static std::string GetUniquePath(std::string_view path);
    static std::string GetUniquePathByProjectPath(std::string_view path);
    static std::optional<std::string> CheckCustomPath(std::optional<std::string_view> path);
    // Kept for the process once worked out (a path's name never changes): the reference
    // stays good, so a load asks for it without a copy.
    static const std::string& GetAbName(std::string_view path);
    static bool CheckAbNameLength(std::string_view name);
    // "Assets/resourcex/" + the path, kept like GetAbName's.
    static const std::string& GetAssetNamePath(std::string_view assetPath);
    static std::string GetAbPath(std::string_view fileName);

private:
    static bool inited_;
};
