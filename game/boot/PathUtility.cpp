/*
 * Derives the game's folders from the engine's data, persistent and streaming paths, converts
 * paths between their full, project and resource forms, and works out which bundle holds a
 * resource. The folders are shared static strings filled by Init; the methods that read them call
 * EnsureInit first, and code that reads the fields directly has to do the same. For a load,
 * GetAbName gives the bundle, GetAbPath its file and GetAssetNamePath the asset's name inside it.
 * Bundle and asset names are remembered by path.
 */
#include "game/boot/PathUtility.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string_view>

#include "engine/core/StringMap.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "engine/text/File.h"
#include "engine/text/Paths.h"
#include "game/boot/ResourcesUtility.h"
#include "game/kernel/Dbg.h"

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for the negative values that bytes
    // of non-ASCII text can have as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop would never end. MakeAbName passes
    // one for a path that ends in a slash.
    if (from.empty()) return;
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

// Folders whose whole content shares one bundle. CheckCustomPath takes the first entry found in
// the path, so order counts, and MakeAbName hands it a lowercased path, so entries must be lower
// case with forward slashes.
const std::vector<std::string> PathUtility::CustomPath = {
    "astar_data",
    "animator",
    "audios/ambients",
    "audios/bullet",
    "audios/creature",
    "audios/explosion",
    "audios/gun",
    "audios/ui",
    "audios/voice",
    "artworks/vfx",
    "artworks/t4mobj",
    "artworks/scene/res/building/block",
    "artworks/scene/res/building/cover",
    "artworks/scene/res/building/ground",
    "artworks/scene/res/building/house",
    "artworks/scene/res/building/ornament",
    "artworks/scene/res/building/varia",
    "artworks/scene/res/building/wall",
    "artworks/scene/res/nature",
    "artworks/scene/zhenghe/city",
    "artworks/scene/zhenghe/office",
    "artworks/scene/zhenghe/port",
    "artworks/scene/zhenghe/ship",
    "camera",
    "common",
    "characters",
    "entitys/grenades",
    "entitys/gun",
    "effect",
    "effects",
    "retain/textures",
    "scenes/astar",
    "scenes/cover",
    "scenes/region",
    "scenes/drums",
    "scenes/sceneobjects/dust",
    "scenes/sceneobjects/office",
    "scenes/sceneobjects/obstacle",
    "scenes/sceneobjects/sky",
    "scenes/sceneobjects/station",
    "ui/fonts",
};

std::string PathUtility::AssetsPath;
std::string PathUtility::ResourcesPath;
std::string PathUtility::SerializablePath;
std::string PathUtility::AssetBundlePath;
std::string PathUtility::StoragePath;
std::string PathUtility::UpdatePath;
std::string PathUtility::ProjectPath;
std::string PathUtility::ResourcesPathToProjectPath;
bool PathUtility::inited_ = false;

void PathUtility::Init() {
    HOTFIX_STATIC(PathUtility, Init);
    // Set before the fields are filled: an EnsureInit reached from within returns at once instead
    // of recursing. Calling Init directly works everything out again.
    inited_ = true;
    AssetsPath = FormatPath(engine::Paths::DataPath());
    ResourcesPath = AssetsPath + "/resourcex";
    SerializablePath = FormatPath(engine::Paths::PersistentPath());
    AssetBundlePath = FormatPath(engine::Paths::StreamingAssetsPath());
    // The replacement is case-sensitive and covers the whole path, so on a case-sensitive file
    // system the folder must really bear the lower-case name.
    ReplaceAll(AssetBundlePath, "StreamingAssets", "streamingassets");
    // An unset persistent folder keeps these relative to the working folder: the update's
    // clean-up deletes files in its folder, which must never be one at the file system root.
    const std::string under = SerializablePath.empty() ? std::string() : SerializablePath + "/";
    StoragePath = under + "localstorage";
    UpdatePath = under + "update";
    if (!SerializablePath.empty() && !engine::File::FolderExists(UpdatePath)) {
        // A failure is only logged; UpdatePath keeps its value, and GetAbPath falls back to the
        // bundle folder when it finds no file there.
        if (engine::IoStatus s = engine::File::CreateFolder(UpdatePath); !s) {
            Dbg::LogError("cannot create the update folder " + UpdatePath + ": " + s.error);
        }
    }
    const size_t slash = AssetsPath.rfind('/');
    // With the data path "/app/proj/Assets" the project is "/app/proj". The cut is then 9 + 1 =
    // 10, which also skips the slash and leaves "Assets/resourcex" as the resource folder's
    // project path.
    ProjectPath = slash == std::string::npos ? AssetsPath : AssetsPath.substr(0, slash);
    const size_t cut = ProjectPath.size() + 1;
    ResourcesPathToProjectPath = cut <= ResourcesPath.size() ? ResourcesPath.substr(cut) : std::string();
}

void PathUtility::EnsureInit() {
    HOTFIX_STATIC(PathUtility, EnsureInit);
    if (!inited_) Init();
}

// Only turns backslashes into slashes; doubled slashes, ".." and letter case stay as they are. The
// prefix tests below depend on this form.
std::string PathUtility::FormatPath(std::string_view path) {
    HOTFIX_STATIC(PathUtility, FormatPath, path);
    std::string s(path);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string PathUtility::NativePath() {
    HOTFIX_STATIC(PathUtility, NativePath);
    EnsureInit();
    return AssetBundlePath + "/";
}

std::string PathUtility::GetDivPlatformNativeUrlPath(std::string_view path) {
    HOTFIX_STATIC(PathUtility, GetDivPlatformNativeUrlPath, path);
    return std::string(path);
}

std::string PathUtility::ProjectPathToFullPath(std::string_view path) {
    HOTFIX_STATIC(PathUtility, ProjectPathToFullPath, path);
    EnsureInit();
    return ProjectPath + "/" + FormatPath(path);
}

std::string PathUtility::ResourcesPathToFullPath(std::string_view path) {
    HOTFIX_STATIC(PathUtility, ResourcesPathToFullPath, path);
    EnsureInit();
    return ResourcesPath + "/" + FormatPath(path);
}

std::string PathUtility::FullPathToProjectPath(std::string_view path) {
    HOTFIX_STATIC(PathUtility, FullPathToProjectPath, path);
    EnsureInit();
    std::string p = FormatPath(path);
    // The slash after the prefix is required so that a sibling folder is not cut: for the project
    // "/app/proj", "/app/proj/Assets/a.png" gives "Assets/a.png", while "/app/proj2/a.png" comes
    // back whole. The project folder itself is also returned unchanged.
    if (StartsWith(p, ProjectPath) && p.size() > ProjectPath.size() && p[ProjectPath.size()] == '/') {
        return p.substr(ProjectPath.size() + 1);
    }
    return p;
}

std::string PathUtility::FullPathToResourcePath(std::string_view path) {
    HOTFIX_STATIC(PathUtility, FullPathToResourcePath, path);
    EnsureInit();
    std::string p = FormatPath(path);
    // Same boundary test as in FullPathToProjectPath; a path outside the resource folder comes
    // back with only its slashes changed.
    if (StartsWith(p, ResourcesPath) && p.size() > ResourcesPath.size() && p[ResourcesPath.size()] == '/') {
        return p.substr(ResourcesPath.size() + 1);
    }
    return p;
}

std::string PathUtility::ProjectPathToResourcesPath(std::string_view path) {
    HOTFIX_STATIC(PathUtility, ProjectPathToResourcesPath, path);
    std::string p = FormatPath(path);
    // The prefix has 16 characters and the slash makes 17: "Assets/resourcex/ui/a.png" gives
    // "ui/a.png", and the bare folder gives an empty string. The prefix is a literal, so no set-up
    // is needed.
    if (StartsWith(p, "Assets/resourcex")) return p.size() > 17 ? p.substr(17) : std::string();
    return p;
}

std::string PathUtility::GetResourcesPathToProjectPath(std::string_view path) {
    HOTFIX_STATIC(PathUtility, GetResourcesPathToProjectPath, path);
    EnsureInit();
    std::string p = FormatPath(path);
    // Paths already in project form, or starting with a slash, pass unchanged; "ui/a.png" becomes
    // "Assets/resourcex/ui/a.png".
    if (StartsWith(p, ResourcesPathToProjectPath) || StartsWith(p, "/")) return p;
    return ResourcesPathToProjectPath + "/" + p;
}

std::string PathUtility::GetUniquePath(std::string_view path) {
    HOTFIX_STATIC(PathUtility, GetUniquePath, path);
    std::string p = FormatPath(path);
    for (char& c : p) {
        // "ui/fonts" becomes "ui_fonts.assetbundle". Paths that differ only in these characters,
        // such as "a/b" and "a_b", share a name. Letter case is kept, so MakeAbName lowers the
        // result itself.
        if (c == '/' || c == '.' || c == ' ') c = '_';
    }
    return p + ".assetbundle";
}

std::string PathUtility::GetUniquePathByProjectPath(std::string_view path) {
    HOTFIX_STATIC(PathUtility, GetUniquePathByProjectPath, path);
    return GetUniquePath(ProjectPathToResourcesPath(path));
}

std::optional<std::string> PathUtility::CheckCustomPath(std::optional<std::string_view> path) {
    HOTFIX_STATIC(PathUtility, CheckCustomPath, path);
    if (!path) return std::nullopt;
    for (const std::string& folder : CustomPath) {
        // The entry may stand anywhere in the path, and the bundle is named after the entry, not
        // the file: "assets/resourcex/audios/gun/shot.wav" gives "audios_gun.assetbundle".
        if (path->find(folder) != std::string_view::npos) return GetUniquePath(folder);
    }
    return std::nullopt;
}

namespace {

// A bundle name worked out, and whether its length was checked on the way (the
// custom-folder and scene names are not).
struct AbName {
    std::string name;
    bool lengthChecked = false;
};

// The order of the tests decides the bundle: a scene or video gets one of its own, shaders share a
// fixed one, a custom folder comes next, and anything else goes by its parent folder. A scene
// below a custom folder thus keeps its own bundle.
AbName MakeAbName(std::string_view path) {
    const ResourceType type = ResourcesUtility::GetResourceTypeByPath(path);
    if (type == ResourceType::scene || type == ResourceType::mp4) {
        return {Lower(PathUtility::GetUniquePath(PathUtility::ProjectPathToResourcesPath(path)))};
    }
    if (type == ResourceType::shader || type == ResourceType::shadervariants)
        return {std::string(PathUtility::ShaderBundleName)};
    const std::string lower = Lower(std::string(path));
    if (std::optional<std::string> custom = PathUtility::CheckCustomPath(std::string_view(lower))) return {*custom};
    std::string p = PathUtility::ProjectPathToResourcesPath(path);
    const size_t slash = p.rfind('/');
    const std::string last = slash == std::string::npos ? p : p.substr(slash + 1);
    // Taking out the file name leaves the folder with its slash: "ui/icons/a.png" becomes
    // "ui/icons/" and then "ui_icons_.assetbundle", the same for each file in that folder.
    ReplaceAll(p, last, "");
    std::string name = Lower(PathUtility::GetUniquePath(p));
    PathUtility::CheckAbNameLength(name);
    return {std::move(name), true};
}

// The names worked out so far, by resource path: a template is loaded again for every
// new instance of it (pooled widgets), and the name is a function of the path.
engine::StringMap<AbName>& KnownAbNames() {
    static engine::StringMap<AbName> names;
    return names;
}

// Whether a script patch sits on a step the name is made of: then every call works the
// name out again, as the patch may name another bundle.
bool AbNameStepPatched() {
    static const auto steps = [] {
        std::vector<std::span<hp::Slot* const>> found;
        for (const char* name :
             {"ResourcesUtility.GetResourceTypeByPath", "PathUtility.CheckCustomPath",
              "PathUtility.ProjectPathToResourcesPath", "PathUtility.GetUniquePath", "PathUtility.FormatPath"})
            found.push_back(hp::FindSlots(name));
        return found;
    }();
    for (const auto& slots : steps)
        for (const hp::Slot* slot : slots)
            if (slot->patch) return true;
    return false;
}

}  // namespace

const std::string& PathUtility::GetAbName(std::string_view path) {
    HOTFIX_STATIC(PathUtility, GetAbName, path);
    if (AbNameStepPatched()) {
        // Worked out on every call and kept apart, so the names from before the patch
        // come back once it is gone.
        static engine::StringMap<std::string> patched;
        auto at = patched.find(path);
        if (at == patched.end()) at = patched.emplace(std::string(path), std::string()).first;
        // Overwrites the string that references from earlier calls for this path refer to; a
        // caller that needs the old name must hold a copy.
        at->second = MakeAbName(path).name;
        return at->second;
    }
    auto& known = KnownAbNames();
    auto it = known.find(path);
    if (it == known.end()) {
        // MakeAbName has already checked the length on this first call, hence the else below.
        it = known.emplace(std::string(path), MakeAbName(path)).first;
    } else if (it->second.lengthChecked) {
        CheckAbNameLength(it->second.name);  // logs a long name on every call, as working it out does
    }
    return it->second.name;
}

// Reports only: the result is true for any length and the name stays in use. Names from 100
// characters up are logged; as ".assetbundle" takes 12, the path part may have 87.
bool PathUtility::CheckAbNameLength(std::string_view name) {
    HOTFIX_STATIC(PathUtility, CheckAbNameLength, name);
    if (name.size() > 99) {
        Dbg::LogError("the assetbundle name is too long bigger than 100 the path is " + std::string(name));
    }
    return true;
}

const std::string& PathUtility::GetAssetNamePath(std::string_view assetPath) {
    HOTFIX_STATIC(PathUtility, GetAssetNamePath, assetPath);
    static engine::StringMap<std::string> known;
    auto it = known.find(assetPath);
    if (it == known.end()) {
        // The manifest is asked for by its bare name; other assets get the project prefix, so
        // "ui/a.prefab" becomes "Assets/resourcex/ui/a.prefab". The path is not normalised and
        // must come with forward slashes.
        std::string name = assetPath == ManifestAssetName ? std::string(assetPath)
                                                          : "Assets/resourcex/" + std::string(assetPath);
        it = known.emplace(std::string(assetPath), std::move(name)).first;
    }
    return it->second;
}

std::string PathUtility::GetAbPath(std::string_view fileName) {
    HOTFIX_STATIC(PathUtility, GetAbPath, fileName);
    EnsureInit();
    std::string inUpdate = UpdatePath + "/" + std::string(fileName);
    // A file in the update folder takes precedence over the one in the bundle folder. The test is
    // made on each call, so a file added later is found the next time; the fallback path is
    // returned without checking that it exists.
    if (engine::File::Exists(inUpdate)) return inUpdate;
    return AssetBundlePath + "/" + std::string(fileName);
}
