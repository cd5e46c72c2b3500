#pragma once
// The kinds of asset and their readers. A module that owns a format registers
// its reader once at start (materials, shaders, meshes, textures, controllers,
// clips ...); an asset of a kind without a reader loads as its JSON document.
//
//   engine::AssetKinds::Register("material", [](const engine::AssetData& d, std::string& error) {
//       return ReadMaterial(d.bytes, error);   // null with a reason on bad content
//   });
//
// Kinds come from bundle.json, or from the file extension for folders and the
// packer: template .prefab .fbx .obj; scene .corvex; controller .controller;
// override .overridecontroller; clip .anim; audio .wav .mp3 .ogg .aif .aiff;
// material .mat; physicsMaterial .physicmaterial; shader .shader .cginc; font
// .ttf .otf .fontsettings; shaderVariants .shadervariants; atlas .spriteatlas;
// texture .png .jpg .jpeg .tga .bmp .psd .tif .tiff .gif .exr .cubemap;
// renderTexture .rendertexture; mesh .mesh; video .mp4; text .txt .json .tab
// .cfg .xml .csv .lua; bytes .bytes. Anything else is "asset".

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

// What a reader is handed: the asset's full name, its kind and its file bytes.
struct AssetData {
    std::string path;
    std::string kind;
    ByteView bytes;
};

class AssetKinds {
public:
    // Null with a reason in `error` when the content is bad (the loader logs it).
    using Reader = std::function<std::shared_ptr<Asset>(const AssetData& data, std::string& error)>;

    // Replaces an earlier reader of the kind.
    static void Register(std::string_view kind, Reader reader);
    static bool HasReader(std::string_view kind);
    // ".png" (any case) -> "texture"; AddExtension adds or changes one.
    static std::string KindOfPath(std::string_view path);
    static void AddExtension(std::string_view extension, std::string_view kind);

    // Reads through the kind's reader; without one, as JSON (a JsonAsset). Null,
    // with a reason, when the content does not read.
    static std::shared_ptr<Asset> Read(const AssetData& data, std::string& error);
};

}  // namespace engine
