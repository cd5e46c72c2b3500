/*
 * Classifies resource paths by extension, picks the asset class to request for each type, and
 * wraps the file operations used on resources. A path goes through GetResourceTypeByPath to a type
 * and from there through TypeOfResource to a class. The timestamp and the resource fingerprint
 * take a resource path and map it to a full path first; the other file helpers use the name as
 * given. ComputeHash, GetResourceSize and WriteFile turn a failure into a ResourceFileError, while
 * SafeDel only logs it.
 */
#include "game/boot/ResourcesUtility.h"

#include <cctype>
#include <cmath>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/script/Hotfix.h"
#include "engine/text/File.h"
#include "engine/text/Hash.h"
#include "game/boot/PathUtility.h"
#include "game/kernel/Dbg.h"

namespace {

// Built once, on the first call, and read-only afterwards. Keys must be lower case and include the
// dot, because the lookup lower-cases the extension and keeps its dot. With emplace, an extension
// listed twice would keep its first type.
const std::unordered_map<std::string, ResourceType>& TypesByExtension() {
    static const std::unordered_map<std::string, ResourceType> map = [] {
        using T = ResourceType;
        std::unordered_map<std::string, ResourceType> m;
        auto add = [&m](T type, std::initializer_list<const char*> exts) {
            for (const char* e : exts) m.emplace(e, type);
        };
        add(T::table, {".tab"});
        add(T::config, {".cfg"});
        add(T::script, {".cs", ".js", ".boo", ".dll"});
        // The empty key is what a last segment without a dot looks up.
        add(T::folder, {""});
        add(T::scene, {".corvex"});
        add(T::prefab, {".prefab"});
        add(T::controller, {".controller"});
        add(T::fbx, {".fbx", ".obj"});
        add(T::audio, {".aif", ".wav", ".mp3", ".and", ".ogg"});
        add(T::material, {".mat"});
        add(T::physicMaterial, {".physicmaterial"});
        add(T::anim, {".anim"});
        add(T::mask, {".mask"});
        add(T::shader, {".shader", ".cginc"});
        add(T::font, {".otf", ".ttf", ".fontsettings"});
        add(T::mp4, {".mp4"});
        add(T::texture, {".jpg", ".jpeg", ".tga", ".bmp", ".png", ".psd", ".tiff", ".iff", ".gif", ".pict", ".exr",
                         ".cubemap", ".tif", ".guiskin", ".tsv", ".rendertexture"});
        add(T::bytes, {".bytes"});
        add(T::asset, {".asset"});
        add(T::shadervariants, {".shadervariants"});
        add(T::speedTree, {".spm"});
        add(T::terrainLayer, {".terrainlayer"});
        add(T::flare, {".flare"});
        add(T::sbsar, {".sbsar"});
        add(T::spriteatlas, {".spriteatlas"});
        return m;
    }();
    return map;
}

}  // namespace

ResourceType ResourcesUtility::GetResourceTypeByPath(std::optional<std::string_view> path) {
    HOTFIX_STATIC(ResourcesUtility, GetResourceTypeByPath, path);
    if (!path) return ResourceType::unknow;
    std::string_view p = *path;
    // Cutting at the last separator of either kind keeps a dot in a folder name from counting:
    // "a.b/readme" has no extension and is a folder, while "ui/Icon.PNG" becomes ".png" and is a
    // texture.
    const size_t sep = p.find_last_of("/\\");
    std::string_view last = sep == std::string_view::npos ? p : p.substr(sep + 1);
    const size_t dot = last.rfind('.');
    // A trailing dot gives the extension ".", which is not listed, so "x." is unknow and not a
    // folder.
    std::string ext = dot == std::string_view::npos ? std::string() : std::string(last.substr(dot));
    // std::tolower is undefined for negative values, and a char of a non-ASCII name can be
    // negative, hence the cast to unsigned char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto& map = TypesByExtension();
    auto it = map.find(ext);
    return it == map.end() ? ResourceType::unknow : it->second;
}

// Models (fbx, obj) are requested as templates just like prefabs. Types without a case of their
// own, such as textures, tables and scenes, fall to Any, so a newly added type does too until it
// gets a case.
ResourcesUtility::AssetClass ResourcesUtility::TypeOfResource(ResourceType type) {
    HOTFIX_STATIC(ResourcesUtility, TypeOfResource, type);
    switch (type) {
        case ResourceType::prefab:
        case ResourceType::fbx: return AssetClass::Template;
        case ResourceType::controller: return AssetClass::AnimatorController;
        case ResourceType::audio: return AssetClass::AudioClip;
        case ResourceType::material: return AssetClass::Material;
        case ResourceType::physicMaterial: return AssetClass::PhysicMaterial;
        case ResourceType::shader: return AssetClass::Shader;
        case ResourceType::font: return AssetClass::Font;
        case ResourceType::shadervariants: return AssetClass::ShaderVariantCollection;
        case ResourceType::spriteatlas: return AssetClass::SpriteAtlas;
        default: return AssetClass::Any;
    }
}

// For example "a/b.fbx" is first typed as fbx and then gives Template; an unlisted extension gives
// Any.
ResourcesUtility::AssetClass ResourcesUtility::TypeOfResource(std::string_view path) {
    HOTFIX_STATIC(ResourcesUtility, TypeOfResource, path);
    return TypeOfResource(GetResourceTypeByPath(path));
}

int64_t ResourcesUtility::GetResourceTimeStamp(std::string_view path) {
    HOTFIX_STATIC(ResourcesUtility, GetResourceTimeStamp, path);
    return engine::File::LastWriteTimeUtc(PathUtility::ResourcesPathToFullPath(path));
}

std::string ResourcesUtility::ComputeHash(const std::string& fileName) {
    HOTFIX_STATIC(ResourcesUtility, ComputeHash, fileName);
    // The name is opened as given; a path below the resource root has to be made full by the
    // caller, unlike in ComputeResourceHash.
    engine::IoResult<std::string> r = engine::Md5FileHex(fileName);
    if (!r.Ok()) throw ResourceFileError(r.error);
    return r.value;
}

std::string ResourcesUtility::ComputeStrHash(std::string_view text) {
    HOTFIX_STATIC(ResourcesUtility, ComputeStrHash, text);
    return engine::Md5Hex(text);
}

int64_t ResourcesUtility::GetResourceSize(const std::string& fileName) {
    HOTFIX_STATIC(ResourcesUtility, GetResourceSize, fileName);
    engine::IoResult<int64_t> r = engine::File::Length(fileName);
    if (!r.Ok()) throw ResourceFileError(r.error);
    return r.value;
}

std::string ResourcesUtility::ComputeResourceHash(std::string_view path) {
    HOTFIX_STATIC(ResourcesUtility, ComputeResourceHash, path);
    return engine::Md5FileAndMetaFingerprint(PathUtility::ResourcesPathToFullPath(path));
}

std::string ResourcesUtility::HumanReadableFilesize(double size) {
    HOTFIX_STATIC(ResourcesUtility, HumanReadableFilesize, size);
    static const char* const units[] = {"B", "KB", "MB", "GB", "TB", "PB"};
    int unit = 0;
    // Stops at PB, so larger sizes just show a larger number. Rounding comes after the unit is
    // chosen: 1536 is 1.5 and shows "2KB", 2560 is 2.5 and also shows "2KB", and 1048575 stays
    // just under 1024 and shows "1024KB".
    while (size >= 1024 && unit < 5) {
        size /= 1024;
        ++unit;
    }
    const double rounded = std::nearbyint(size);  // the default rounding mode: halves to even
    return fmt::format("{}{}", rounded, units[unit]);
}

void ResourcesUtility::WriteFile(const std::string& path, engine::ByteView bytes) {
    HOTFIX_STATIC(ResourcesUtility, WriteFile, path, bytes);
    if (engine::IoStatus s = engine::File::WriteAllBytes(path, bytes); !s) throw ResourceFileError(s.error);
}

void ResourcesUtility::SafeDel(const std::string& path) {
    HOTFIX_STATIC(ResourcesUtility, SafeDel, path);
    Dbg::Log("remove " + path);
    // The error ends here, so a caller that must know whether the file is gone has to check for
    // itself.
    if (engine::IoStatus s = engine::File::Delete(path); !s) Dbg::LogError("cannot del " + path + " " + s.error);
}
