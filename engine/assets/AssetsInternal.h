#pragma once
// Shared between the files of this module only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/JsonBinding.h"

namespace engine::detail {

// The private members the module's readers fill.
struct AssetAccess {
    static ObjectDesc& Root(TemplateAsset& t) { return t.root_; }
    static std::vector<KeptMember>& Kept(TemplateAsset& t) { return t.kept_; }
    static size_t& ObjectCount(TemplateAsset& t) { return t.objectCount_; }
    static std::vector<std::string>& AtlasNames(TemplateAsset& t) { return t.atlases_; }
    static std::shared_ptr<const SceneDesc>& Desc(SceneAsset& s) { return s.desc_; }
    static std::string& Settings(SceneAsset& s) { return s.settings_; }
    static std::vector<KeptMember>& Kept(SceneAsset& s) { return s.kept_; }
    static void Bind(Sprite& sprite, const Sprite& source, const std::shared_ptr<SpriteAtlas>& atlas) {
        sprite.CopyFrom(source, atlas);
    }
};

// The readers behind TemplateReader, with the reason instead of a log line.
std::shared_ptr<TemplateAsset> ReadTemplateText(std::string_view json, std::string_view path, std::string& error);
std::shared_ptr<SceneAsset> ReadSceneText(std::string_view json, std::string_view path, std::string& error);

// The JSON codecs of object and asset references (registered once).
void EnsureAssetCodecs();
// Writes an object reference as {"ref":n} while SceneWriter writes a tree (SceneWriter.cpp).
void WriteObjectRef(const ValueType& type, const void* value, JsonWriter& writer);

// "a/b/Name.ext" -> "Name".
std::string FileStem(std::string_view path);

}  // namespace engine::detail
