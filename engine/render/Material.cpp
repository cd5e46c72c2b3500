/*
 * Keeps the table of shaders by name and the ids of property names, and reads shaders and
 * materials from JSON. A material stores only the properties set on it; Lookup falls back to the
 * shader's declared defaults for the rest, and the setters go through Slot, which copies such a
 * default into the material on first write. Material::Read resolves its shader through
 * Shader::Find, so a shader should be registered before the materials that name it are read. Both
 * readers return null and fill in error when a document is rejected.
 */
#include "engine/render/Material.h"

#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

ENGINE_REGISTER(Shader) {}
ENGINE_REGISTER(Material) {}
ENGINE_REGISTER(ShaderVariantCollection) {}

namespace {

struct ShaderTable {
    // The transparent comparator lets Find search with a string_view without building a string.
    // The table shares ownership, so a shader stays alive here even when no material uses it.
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> byName;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};  // id 0 is never handed out
};

ShaderTable& Shaders() {
    static ShaderTable t;
    return t;
}

bool ReadFloats(const nlohmann::json& j, float* out, size_t count) {
    // Count is the least number of entries accepted, and four the most. Entries not given keep
    // what the caller put in out. On failure out may be partly overwritten, so callers must not
    // use it then.
    if (!j.is_array() || j.size() < count || j.size() > 4) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        if (i < 4) out[i] = j[i].get<float>();
    }
    return true;
}

// {"asset":"path"} -> the loaded texture (logged and null when it is missing).
std::shared_ptr<Texture> TextureOf(const nlohmann::json& j, std::string_view owner) {
    const auto it = j.find("asset");
    // An object without an "asset" string gives null without a log entry; only a path that fails
    // to load is reported.
    if (it == j.end() || !it->is_string()) return nullptr;
    auto tex = Assets::Load<Texture>(it->get<std::string>());
    if (!tex) Log::Errorf("{}: texture \"{}\" not found", owner, it->get<std::string>());
    return tex;
}

}  // namespace

// ---- Shader ------------------------------------------------------------------------

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    ShaderTable& t = Shaders();
    if (auto it = t.byName.find(name); it != t.byName.end()) return it->second;
    // An unknown name gets an empty shader, stored under that name so that later lookups share the
    // same one. Null therefore comes back only for an empty name.
    auto s = std::make_shared<Shader>(std::string(name));
    s->standIn_ = true;
    t.byName.emplace(std::string(name), s);
    return s;
}

void Shader::Register(const std::shared_ptr<Shader>& shader) {
    if (!shader || shader->ShaderName().empty()) return;
    // Replaces an earlier entry of the same name. Materials that already hold the old shader keep
    // it, since they store the pointer and not the name.
    Shaders().byName[shader->ShaderName()] = shader;
}

int Shader::PropertyToID(std::string_view name) {
    ShaderTable& t = Shaders();
    std::string key(name);
    if (auto it = t.ids.find(key); it != t.ids.end()) return it->second;
    // The id is the index the name is about to get in names, so the first name gets 1 and
    // PropertyName can look it up directly.
    const int id = static_cast<int>(t.names.size());
    t.names.push_back(key);
    t.ids.emplace(std::move(key), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    const ShaderTable& t = Shaders();
    // Ids that were never handed out share entry 0. The returned reference points into a vector
    // that PropertyToID can grow, so copy the string before asking for new ids.
    if (id <= 0 || id >= static_cast<int>(t.names.size())) return t.names[0];
    return t.names[static_cast<size_t>(id)];
}

// Property ids are kept, so ids that callers have stored still match their names.
void Shader::ResetForTesting() { Shaders().byName.clear(); }

std::string Shader::GetTag(std::string_view tag) const {
    auto it = tags_.find(tag);
    return it == tags_.end() ? std::string() : it->second;
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    auto it = props_.find(name);
    return it == props_.end() ? nullptr : &it->second;
}

std::shared_ptr<Shader> Shader::Read(std::string_view json, std::string& error) {
    nlohmann::json j;
    if (!ParseJson(json, j, &error)) return nullptr;
    if (!j.is_object() || j.value("format", "") != "shader/1") {
        error = "not a \"shader/1\" document";
        return nullptr;
    }
    // The result is not put in the table; the caller must pass it to Register before Find can
    // return it.
    auto s = std::make_shared<Shader>(j.value("name", ""));
    if (s->shaderName_.empty()) {
        error = "a shader needs a \"name\"";
        return nullptr;
    }
    if (auto q = j.find("queue"); q != j.end() && q->is_number_integer()) s->renderQueue_ = q->get<int>();
    if (auto tags = j.find("tags"); tags != j.end() && tags->is_object())
        for (auto& [k, v] : tags->items())
            if (v.is_string()) s->tags_[k] = v.get<std::string>();
    if (auto props = j.find("props"); props != j.end()) {
        if (!props->is_object()) {
            error = "\"props\" must be an object";
            return nullptr;
        }
        for (auto& [name, decl] : props->items()) {
            // ["float", 1], ["range", 0.5], ["color", [1,1,1,1]], ["vector", [..]], ["texture", "white"]
            if (!decl.is_array() || decl.empty() || !decl[0].is_string()) {
                error = "property \"" + name + "\" must be [type, default]";
                return nullptr;
            }
            const std::string type = decl[0].get<std::string>();
            // Without a second element this is a null value, and the property keeps the defaults
            // of ShaderProperty.
            const nlohmann::json def = decl.size() > 1 ? decl[1] : nlohmann::json();
            ShaderProperty p;
            if (type == "float" || type == "range" || type == "int") {
                p.type = ShaderPropertyType::Float;
                if (def.is_number()) p.value = def.get<float>();
            } else if (type == "color" || type == "vector") {
                p.type = type == "color" ? ShaderPropertyType::Color : ShaderPropertyType::Vector;
                float v[4] = {0, 0, 0, 0};
                // One number is enough and the rest stay 0: ["vector", [2, 3]] gives (2, 3, 0, 0).
                // A malformed list rejects the whole shader, whereas a default of the wrong type
                // for a float or texture is ignored.
                if (!def.is_null() && !ReadFloats(def, v, 1)) {
                    error = "property \"" + name + "\" has a bad default";
                    return nullptr;
                }
                p.vector = {v[0], v[1], v[2], v[3]};
            } else if (type == "texture") {
                p.type = ShaderPropertyType::Texture;
                // Only the name is kept; no texture is loaded for a shader default.
                if (def.is_string()) p.textureName = def.get<std::string>();
            } else {
                error = "property \"" + name + "\" has an unknown type \"" + type + "\"";
                return nullptr;
            }
            s->props_[name] = std::move(p);
        }
    }
    return s;
}

// ---- Material ----------------------------------------------------------------------

std::shared_ptr<Material> Material::Copy(const Material& source) {
    // The shader is shared, while properties and keywords are copied, so setting a value on the
    // copy leaves the source unchanged. Textures are held by shared pointers and remain common to
    // both.
    auto m = std::make_shared<Material>(source.shader_);
    m->materialName_ = source.MaterialName();
    m->renderQueue_ = source.renderQueue_;
    m->props_ = source.props_;
    m->keywords_ = source.keywords_;
    return m;
}

bool Material::HasProperty(std::string_view name) const {
    if (name.empty()) return false;
    if (props_.count(name)) return true;
    return shader_ && shader_->HasProperty(name);
}

// The material's own value hides the shader's default. The type is not checked, so GetFloat on a
// colour property returns its separate value field. Null means neither side knows the name, and
// each getter then picks its own fallback.
const ShaderProperty* Material::Lookup(std::string_view name) const {
    if (auto it = props_.find(name); it != props_.end()) return &it->second;
    return shader_ ? shader_->FindProperty(name) : nullptr;
}

ShaderProperty& Material::Slot(std::string_view name, ShaderPropertyType type) {
    auto it = props_.find(name);
    if (it == props_.end()) {
        // Start from the shader's default so untouched parts (texture scale) keep it.
        ShaderProperty p;
        if (const ShaderProperty* d = shader_ ? shader_->FindProperty(name) : nullptr) p = *d;
        p.type = type;
        it = props_.emplace(std::string(name), std::move(p)).first;
    }
    // An existing slot takes on the type of the latest setter, but its other fields stay: SetFloat
    // after SetColor leaves the colour in vector.
    it->second.type = type;
    return it->second;
}

Color Material::GetColor(std::string_view name) const {
    const ShaderProperty* p = Lookup(name);
    if (!p) return Color::White;
    return {p->vector.x, p->vector.y, p->vector.z, p->vector.w};
}

Vector4 Material::GetVector(std::string_view name) const {
    const ShaderProperty* p = Lookup(name);
    return p ? p->vector : Vector4();
}

float Material::GetFloat(std::string_view name) const {
    const ShaderProperty* p = Lookup(name);
    return p ? p->value : 0.0f;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const ShaderProperty* p = Lookup(name);
    // A default from Shader::Read carries just a texture name, so this is null until a texture is
    // set on the material.
    return p ? p->texture : nullptr;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const ShaderProperty* p = Lookup(name);
    return p ? p->textureOffset : Vector2();
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const ShaderProperty* p = Lookup(name);
    // Falls back to 1, not 0, so that an unknown texture is not scaled away to nothing.
    return p ? p->textureScale : Vector2(1.0f, 1.0f);
}

void Material::SetColor(std::string_view name, const Color& c) {
    if (name.empty()) return;
    Slot(name, ShaderPropertyType::Color).vector = {c.r, c.g, c.b, c.a};
}

void Material::SetVector(std::string_view name, const Vector4& v) {
    if (name.empty()) return;
    Slot(name, ShaderPropertyType::Vector).vector = v;
}

void Material::SetFloat(std::string_view name, float v) {
    if (name.empty()) return;
    Slot(name, ShaderPropertyType::Float).value = v;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (name.empty()) return;
    ShaderProperty& p = Slot(name, ShaderPropertyType::Texture);
    // The name must be taken before the move below empties the pointer. Passing null still creates
    // a slot, which then hides the shader's default.
    p.textureName = texture ? texture->TextureName() : std::string();
    p.texture = std::move(texture);
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    if (name.empty()) return;
    Slot(name, ShaderPropertyType::Texture).textureOffset = offset;
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    if (name.empty()) return;
    Slot(name, ShaderPropertyType::Texture).textureScale = scale;
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}

std::shared_ptr<Material> Material::Read(std::string_view json, std::string& error) {
    nlohmann::json j;
    if (!ParseJson(json, j, &error)) return nullptr;
    if (!j.is_object() || j.value("format", "") != "mat/1") {
        error = "not a \"mat/1\" document";
        return nullptr;
    }
    auto shaderIt = j.find("shader");
    if (shaderIt != j.end() && !shaderIt->is_string()) {
        error = "\"shader\" must be a name";
        return nullptr;
    }
    // A document without "shader" gives a material with no shader, as Find returns null for the
    // empty name. An unregistered name still gives one, but without declared properties.
    auto m = std::make_shared<Material>(Shader::Find(shaderIt != j.end() ? shaderIt->get<std::string>() : ""));
    if (auto q = j.find("queue"); q != j.end()) {
        if (!q->is_number_integer()) {
            error = "\"queue\" must be an integer";
            return nullptr;
        }
        m->renderQueue_ = q->get<int>();
    }
    if (auto kw = j.find("keywords"); kw != j.end() && kw->is_array())
        for (const auto& k : *kw)
            if (k.is_string()) m->EnableKeyword(k.get<std::string>());
    if (auto props = j.find("props"); props != j.end()) {
        if (!props->is_object()) {
            error = "\"props\" must be an object";
            return nullptr;
        }
        for (auto& [name, v] : props->items()) {
            const ShaderProperty* declared = m->shader_ ? m->shader_->FindProperty(name) : nullptr;
            if (v.is_number()) {
                m->SetFloat(name, v.get<float>());
            } else if (v.is_array()) {
                // The last 1 is the alpha used when only three numbers are given: [1, 0, 0]
                // becomes (1, 0, 0, 1).
                float f[4] = {0, 0, 0, 1};
                if (!ReadFloats(v, f, 3)) {
                    error = "property \"" + name + "\" must have three or four numbers";
                    return nullptr;
                }
                // JSON arrays look alike for colours and vectors, so the shader's declaration
                // decides. Undeclared names are stored as colours; the four numbers are the same
                // either way.
                if (declared && declared->type == ShaderPropertyType::Vector)
                    m->SetVector(name, {f[0], f[1], f[2], f[3]});
                else m->SetColor(name, {f[0], f[1], f[2], f[3]});
            } else if (v.is_object()) {
                m->SetTexture(name, TextureOf(v, "material"));
                float s[4] = {1, 1, 0, 0};
                // A missing or malformed scale is skipped without an error, so the slot keeps the
                // scale copied from the shader's default. The offset below works the same way.
                if (auto sc = v.find("scale"); sc != v.end() && ReadFloats(*sc, s, 2))
                    m->SetTextureScale(name, {s[0], s[1]});
                float o[4] = {0, 0, 0, 0};
                if (auto of = v.find("offset"); of != v.end() && ReadFloats(*of, o, 2))
                    m->SetTextureOffset(name, {o[0], o[1]});
            } else if (v.is_null()) {
                // An explicit null is stored as "no texture", which differs from leaving the
                // property out, where the shader's default shows through.
                m->SetTexture(name, nullptr);
            } else {
                error = "property \"" + name + "\" has a value of no known type";
                return nullptr;
            }
        }
    }
    return m;
}

}  // namespace engine
