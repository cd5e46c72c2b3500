#pragma once
// Shaders and materials: named properties (colour, float, vector, texture),
// keywords and a render queue. Nothing is compiled or drawn; the values are what
// a back end would bind.
//
//   auto mat = std::make_shared<engine::Material>(engine::Shader::Find("UI/Default"));
//   mat->SetColor("_Color", engine::Color::Red);
//   if (mat->HasProperty("_Brightness")) mat->SetFloat("_Brightness", 2);
//
// A shader declares properties with defaults; a material answers a property it
// has set, else its shader's default. Shader::Find knows shaders read from
// shader assets and registered in code; an unknown name gives a stand-in shader
// of that name with no declared properties (the engine's built-in shaders are
// not here), so IsStandIn() tells it apart.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

enum class ShaderPropertyType : uint8_t { Color, Vector, Float, Texture };

// One property value; colours and vectors share the four floats.
struct ShaderProperty {
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 vector;                    // Color: r, g, b, a
    float value = 0.0f;                // Float
    std::shared_ptr<Texture> texture;  // Texture (may be null)
    std::string textureName;           // a default name ("white") or the asset named
    Vector2 textureScale{1.0f, 1.0f};
    Vector2 textureOffset;
};

class Shader final : public Asset {
    ENGINE_TYPE(Shader, Asset)
public:
    Shader() = default;
    explicit Shader(std::string shaderName) : shaderName_(std::move(shaderName)) {}

    // A registered shader, else a stand-in of that name (registered too). Null
    // only for an empty name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Makes the shader findable by its name (a later one replaces an earlier).
    static void Register(const std::shared_ptr<Shader>& shader);
    // Property names map to stable ids for the id overloads below.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);  // "" for an unknown id
    // Headless: nothing to compile.
    static void WarmupAllShaders() {}
    static void ResetForTesting();

    const std::string& ShaderName() const { return shaderName_; }
    bool IsSupported() const { return true; }
    bool IsStandIn() const { return standIn_; }
    int RenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    // Tags ("RenderType" -> "Opaque"); "" when absent.
    std::string GetTag(std::string_view tag) const;
    void SetTag(std::string_view tag, std::string_view value) { tags_[std::string(tag)] = std::string(value); }

    bool HasProperty(std::string_view name) const { return props_.count(std::string(name)) != 0; }
    const ShaderProperty* FindProperty(std::string_view name) const;
    void DeclareProperty(std::string_view name, const ShaderProperty& defaultValue) {
        props_[std::string(name)] = defaultValue;
    }
    const std::map<std::string, ShaderProperty, std::less<>>& Properties() const { return props_; }

    // "shader/1" JSON; null with a reason on bad content.
    static std::shared_ptr<Shader> Read(std::string_view json, std::string& error);

private:
    std::string shaderName_;
    std::map<std::string, std::string, std::less<>> tags_;
    std::map<std::string, ShaderProperty, std::less<>> props_;
    int renderQueue_ = 2000;
    bool standIn_ = false;
};

class Material final : public Asset {
    ENGINE_TYPE(Material, Asset)
public:
    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}
    // A copy of every value (name, shader, queue, properties, keywords).
    static std::shared_ptr<Material> Copy(const Material& source);

    const std::string& MaterialName() const { return materialName_.empty() ? Name() : materialName_; }
    void SetMaterialName(std::string name) { materialName_ = std::move(name); }

    // Made in code for the engine's own use: not shown, never saved (recorded).
    bool HideAndDontSave() const { return hideAndDontSave_; }
    void SetHideAndDontSave(bool hidden) { hideAndDontSave_ = hidden; }

    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
    // -1 means "from the shader".
    int RenderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : (shader_ ? shader_->RenderQueue() : 2000); }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Set on the material or declared by its shader.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const { return HasProperty(Shader::PropertyName(id)); }

    // Getters answer the material's value, else the shader's default, else zero
    // (white for colours, null for textures).
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 GetTextureScale(std::string_view name) const;
    void SetColor(std::string_view name, const Color& c);
    void SetVector(std::string_view name, const Vector4& v);
    void SetFloat(std::string_view name, float v);
    void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    void SetTextureScale(std::string_view name, const Vector2& scale);

    Color GetColor(int id) const { return GetColor(Shader::PropertyName(id)); }
    float GetFloat(int id) const { return GetFloat(Shader::PropertyName(id)); }
    Vector4 GetVector(int id) const { return GetVector(Shader::PropertyName(id)); }
    std::shared_ptr<Texture> GetTexture(int id) const { return GetTexture(Shader::PropertyName(id)); }
    void SetColor(int id, const Color& c) { SetColor(Shader::PropertyName(id), c); }
    void SetFloat(int id, float v) { SetFloat(Shader::PropertyName(id), v); }
    void SetVector(int id, const Vector4& v) { SetVector(Shader::PropertyName(id), v); }
    void SetTexture(int id, std::shared_ptr<Texture> t) { SetTexture(Shader::PropertyName(id), std::move(t)); }

    // "_Color" / "_MainTex" shortcuts.
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(std::string(keyword)) != 0; }
    const std::set<std::string, std::less<>>& Keywords() const { return keywords_; }

    // Values set on this material (not the shader's defaults).
    const std::map<std::string, ShaderProperty, std::less<>>& Properties() const { return props_; }

    // "mat/1" JSON; textures named by {"asset":...} load through the database.
    static std::shared_ptr<Material> Read(std::string_view json, std::string& error);

private:
    const ShaderProperty* Lookup(std::string_view name) const;
    ShaderProperty& Slot(std::string_view name, ShaderPropertyType type);

    std::string materialName_;
    std::shared_ptr<Shader> shader_;
    int renderQueue_ = -1;
    bool hideAndDontSave_ = false;
    std::map<std::string, ShaderProperty, std::less<>> props_;
    std::set<std::string, std::less<>> keywords_;
};

// Shader-variant collections (.shadervariants): warming up is a no-op headless.
class ShaderVariantCollection final : public Asset {
    ENGINE_TYPE(ShaderVariantCollection, Asset)
public:
    ShaderVariantCollection() = default;
    void WarmUp() { warmedUp_ = true; }
    bool IsWarmedUp() const { return warmedUp_; }

private:
    bool warmedUp_ = false;
};

// Registers the readers of materials, shaders, meshes, textures, render
// textures and shader variants with the asset kinds. Runs at start-up; calling
// it again is harmless.
void RegisterRenderAssetKinds();

}  // namespace engine
