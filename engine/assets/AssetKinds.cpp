/*
 * Turns an asset's raw bytes into an object, choosing the reader by a kind string. One table,
 * built on first use, holds the readers and the map from file extension to kind, and its mutex
 * guards both. A caller that has only a path gets the kind from KindOfPath, then hands path, kind
 * and bytes to Read. Other modules add readers through Register, which has to happen before assets
 * of that kind are read, since a kind without a reader falls back to JSON.
 */
#include "engine/assets/AssetKinds.h"

#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetsInternal.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/JsonBinding.h"

namespace engine {
namespace {

// A kind can have extensions and still no reader: ".png" maps to "texture" from the start, but
// HasReader("texture") is false until a module registers one.
struct KindTable {
    std::mutex mutex;
    std::unordered_map<std::string, AssetKinds::Reader> readers;
    std::unordered_map<std::string, std::string> byExtension;  // ".png" -> "texture"

    KindTable() {
        const struct {
            const char* kind;
            std::initializer_list<const char*> extensions;
        } defaults[] = {
            {"template", {".prefab", ".fbx", ".obj"}},
            {"scene", {".corvex"}},
            {"controller", {".controller"}},
            {"override", {".overridecontroller"}},
            {"clip", {".anim"}},
            {"audio", {".wav", ".mp3", ".ogg", ".aif", ".aiff"}},
            {"material", {".mat"}},
            {"physicsMaterial", {".physicmaterial"}},
            {"shader", {".shader", ".cginc"}},
            {"font", {".ttf", ".otf", ".fontsettings"}},
            {"shaderVariants", {".shadervariants"}},
            {"atlas", {".spriteatlas"}},
            {"texture", {".png", ".jpg", ".jpeg", ".tga", ".bmp", ".psd", ".tif", ".tiff", ".gif", ".exr", ".cubemap"}},
            {"renderTexture", {".rendertexture"}},
            {"mesh", {".mesh"}},
            {"video", {".mp4"}},
            {"text", {".txt", ".json", ".tab", ".cfg", ".xml", ".csv", ".lua"}},
            {"bytes", {".bytes"}},
        };
        // Keys keep the leading dot and are lower case, the form ExtensionOf returns; a default
        // written as "png" or ".PNG" would not be found.
        for (const auto& d : defaults)
            for (const char* e : d.extensions) byExtension[e] = d.kind;

        // The formats this module owns.
        readers["template"] = [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
            return detail::ReadTemplateText(AsText(d.bytes), d.path, error);
        };
        readers["scene"] = [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
            return detail::ReadSceneText(AsText(d.bytes), d.path, error);
        };
        readers["atlas"] = [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
            return SpriteAtlas::Read(AsText(d.bytes), d.path, error);
        };
        // Fonts are name-only stand-ins: {"name":"Arial"} when the file is JSON,
        // otherwise the file name.
        readers["font"] = [](const AssetData& d, std::string&) -> std::shared_ptr<Asset> {
            nlohmann::json j;
            if (ParseJson(AsText(d.bytes), j) && j.is_object() && j.contains("name") && j["name"].is_string())
                return std::make_shared<FontAsset>(j["name"].get<std::string>());
            return std::make_shared<FontAsset>();
        };
        // Copies the bytes, because d.bytes is only a view of the caller's buffer, which in
        // Assets::Load is a local that dies on return.
        auto text = [](const AssetData& d, std::string&) -> std::shared_ptr<Asset> {
            return std::make_shared<TextAsset>(Bytes(d.bytes.begin(), d.bytes.end()));
        };
        readers["text"] = text;
        readers["bytes"] = text;
    }
};

KindTable& Table() {
    // Built on the first call, so registering from a static initializer elsewhere does not depend
    // on initialization order.
    static KindTable t;
    return t;
}

// Changes ASCII letters only, so the result does not depend on the locale and UTF-8 bytes pass
// through.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return out;
}

// Cuts the folders off first, so a dot in a folder name is not taken for an extension:
// "a.b/readme" gives an empty string, "a/Hero.idle.PNG" gives ".png".
std::string ExtensionOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = last.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : Lower(last.substr(dot));
}

}  // namespace

void AssetKinds::Register(std::string_view kind, Reader reader) {
    KindTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.readers[std::string(kind)] = std::move(reader);
}

bool AssetKinds::HasReader(std::string_view kind) {
    KindTable& t = Table();
    std::lock_guard lock(t.mutex);
    return t.readers.count(std::string(kind)) != 0;
}

std::string AssetKinds::KindOfPath(std::string_view path) {
    KindTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.byExtension.find(ExtensionOf(path));
    return it == t.byExtension.end() ? std::string("asset") : it->second;
}

void AssetKinds::AddExtension(std::string_view extension, std::string_view kind) {
    KindTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.byExtension[Lower(extension)] = std::string(kind);
}

std::shared_ptr<Asset> AssetKinds::Read(const AssetData& data, std::string& error) {
    Reader reader;
    {
        KindTable& t = Table();
        std::lock_guard lock(t.mutex);
        // The reader is copied under the lock and run after it is released. A reader may load the
        // assets it refers to and so come back into Read, which would lock this non-recursive
        // mutex twice. The copy also stays valid if Register replaces the entry meanwhile.
        if (auto it = t.readers.find(data.kind); it != t.readers.end()) reader = it->second;
    }
    if (reader) {
        // A reader of another module may throw on content it did not expect.
        try {
            return reader(data, error);
        } catch (const std::exception& e) {
            // Turning the exception into a null result lets Assets::Adopt go on to take the name
            // off its list of names being read.
            error = std::string("the ") + data.kind + " reader failed: " + e.what();
            return nullptr;
        }
    }
    nlohmann::json json;
    std::string parseError;
    if (!ParseJson(AsText(data.bytes), json, &parseError)) {
        error = "no reader for the kind \"" + data.kind + "\" and the content is not JSON: " + parseError;
        return nullptr;
    }
    return std::make_shared<JsonAsset>(json);
}

}  // namespace engine
