/*
 * Registers the asset types with the type system, which the kind tests of As rely on, and holds
 * the parts of Asset and JsonAsset that need the full JSON type.
 */
#include "engine/assets/Asset.h"

#include <nlohmann/json.hpp>

namespace engine {

ENGINE_REGISTER(Asset) {}
ENGINE_REGISTER(TextAsset) {}
ENGINE_REGISTER(JsonAsset) {}
ENGINE_REGISTER(FontAsset) {}

Asset::~Asset() = default;

std::shared_ptr<Asset> Asset::FindSub(std::string_view) const { return nullptr; }

void Asset::SetIdentity(std::string path, std::string name, std::string kind) {
    path_ = std::move(path);
    name_ = std::move(name);
    kind_ = std::move(kind);
}

JsonAsset::JsonAsset() : json_(std::make_unique<nlohmann::json>()) {}
JsonAsset::JsonAsset(const nlohmann::json& json) : json_(std::make_unique<nlohmann::json>(json)) {}
JsonAsset::~JsonAsset() = default;

const nlohmann::json& JsonAsset::Json() const { return *json_; }

// Assigns into the existing object, so a reference taken from Json() earlier stays valid and reads
// as null.
void JsonAsset::ReleaseContent() { *json_ = nlohmann::json(); }

const AssetRefOps* AssetRefOpsOf(const ValueType& type) {
    if (type.kind != FieldKind::AssetRef || !type.extension) return nullptr;
    return static_cast<const AssetRefOps*>(type.extension);
}

}  // namespace engine
