#pragma once
// Assets: content loaded by name from bundles or folders and shared by handle.
//
//   auto gun = engine::Assets::Load<engine::TemplateAsset>("entitys/gun/Ak47.prefab");
//   auto table = engine::Assets::Load<engine::TextAsset>("tables/hero.tab");
//   if (auto atlas = asset->As<engine::SpriteAtlas>()) ...      // kind tests
//
// An asset is named by its full name "Assets/resourcex/<resource path>" (Path())
// and carries the kind its reader gave it ("template", "material" ...). Handles
// are shared pointers; a component field holding one is an AssetRef<T>, which
// templates fill from {"asset":"path"} or {"asset":"path","sub":"name"}.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Fields.h"
#include "engine/core/TypeInfo.h"
#include "engine/text/Bytes.h"

namespace engine {

namespace detail {
struct AssetAccess;  // the module's readers fill private members through it
}

class Asset {
    ENGINE_ROOT_TYPE(Asset)
public:
    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // "Assets/resourcex/effect/x.prefab"; the file name without extension; the kind.
    const std::string& Path() const { return path_; }
    const std::string& Name() const { return name_; }
    const std::string& Kind() const { return kind_; }
    // False once unloaded on its own (Assets::Unload): its content is gone.
    bool IsLoaded() const { return loaded_; }

    // A named part (a sprite of an atlas); null when there is none.
    virtual std::shared_ptr<Asset> FindSub(std::string_view name) const;

    template <class T>
    T* As() {
        return GetType().IsA(T::StaticType()) ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* As() const {
        return GetType().IsA(T::StaticType()) ? static_cast<const T*>(this) : nullptr;
    }

    // Set by the database once the reader returned (readers may set them earlier).
    void SetIdentity(std::string path, std::string name, std::string kind);

protected:
    Asset() = default;
    // Frees the content on a single unload.
    virtual void ReleaseContent() {}

private:
    friend class Assets;
    std::string path_, name_, kind_;
    bool loaded_ = true;
};

using AssetPtr = std::shared_ptr<Asset>;

// Text and bytes: tables, configs, navigation data, scripts.
class TextAsset final : public Asset {
    ENGINE_TYPE(TextAsset, Asset)
public:
    explicit TextAsset(Bytes bytes) : bytes_(std::move(bytes)) {}
    TextAsset() = default;
    const Bytes& GetBytes() const { return bytes_; }
    std::string_view Text() const { return AsText(bytes_); }

private:
    void ReleaseContent() override { Bytes().swap(bytes_); }
    Bytes bytes_;
};

// An asset whose kind has no reader yet: its JSON document.
class JsonAsset final : public Asset {
    ENGINE_TYPE(JsonAsset, Asset)
public:
    JsonAsset();
    explicit JsonAsset(const nlohmann::json& json);
    ~JsonAsset() override;
    const nlohmann::json& Json() const;

private:
    void ReleaseContent() override;
    std::unique_ptr<nlohmann::json> json_;
};

// Fonts are stand-ins: a name and nothing to draw with.
class FontAsset final : public Asset {
    ENGINE_TYPE(FontAsset, Asset)
public:
    FontAsset() = default;
    explicit FontAsset(std::string fontName) : fontName_(std::move(fontName)) {}
    // The family name ("Arial"); the file name when the file does not say.
    const std::string& FontName() const { return fontName_.empty() ? Name() : fontName_; }

private:
    std::string fontName_;
};

// ---- Asset reference fields ----

// A component field naming an asset of class T (or derived).
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}
    AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}  // NOLINT: converts implicitly

    T* Get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<T>& Shared() const { return asset_; }
    void Reset() { asset_.reset(); }
    bool operator==(const AssetRef& other) const { return asset_ == other.asset_; }
    bool operator==(std::nullptr_t) const { return asset_ == nullptr; }

private:
    std::shared_ptr<T> asset_;
};

// How the readers reach an AssetRef<T> without knowing T.
struct AssetRefOps {
    AssetPtr (*get)(const void* field);
    // False (the field untouched) when the asset is not a T; null clears.
    bool (*set)(void* field, const AssetPtr& asset);
};
// The operations of an asset reference value type; null for other types.
const AssetRefOps* AssetRefOpsOf(const ValueType& type);

namespace detail {
template <class T>
constexpr AssetRefOps kAssetRefOps{
    [](const void* f) -> AssetPtr { return static_cast<const AssetRef<T>*>(f)->Shared(); },
    [](void* f, const AssetPtr& a) {
        if (a && !a->GetType().IsA(T::StaticType())) return false;
        *static_cast<AssetRef<T>*>(f) = AssetRef<T>(std::static_pointer_cast<T>(a));
        return true;
    },
};
}  // namespace detail

template <class T>
struct ValueTraits<AssetRef<T>> {
    static void Describe(ValueType& v) {
        v.kind = FieldKind::AssetRef;
        v.name = "asset";
        v.classType = &T::StaticType;
        v.extension = &detail::kAssetRefOps<T>;
    }
};

}  // namespace engine
