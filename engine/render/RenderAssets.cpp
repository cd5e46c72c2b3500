// The readers of the render formats, registered with the asset kinds at start-up.
#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/core/JsonBinding.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoPlayer.h"

namespace engine {

namespace {

// {"width":256,"height":256,"depth":24,"format":"R8","filter":"Point","wrap":"Clamp","name":"Shadow"}
std::shared_ptr<RenderTexture> ReadRenderTexture(std::string_view text, std::string& error) {
    nlohmann::json j;
    if (!ParseJson(text, j, &error)) return nullptr;
    if (!j.is_object()) {
        error = "render texture JSON must be an object";
        return nullptr;
    }
    // A missing member takes the fallback and succeeds; one that is present must be an integer
    // from lo to hi, both included. So width 16384 passes, while 0 and 256.0 fail.
    auto intOf = [&](const char* member, int fallback, int lo, int hi, int& out) {
        auto it = j.find(member);
        if (it == j.end()) {
            out = fallback;
            return true;
        }
        // The type is tested first because get throws on a non-number. The range is tested in 64
        // bits, before narrowing: 4294967552 would otherwise wrap to 256.
        if (!it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi) {
            error = std::string("\"") + member + "\" out of range";
            return false;
        }
        out = it->get<int>();
        return true;
    };
    int w = 0, h = 0, depth = 0;
    // The chain stops at the first bad member, so error names that one and is not overwritten by a
    // later one.
    if (!intOf("width", 256, 1, 16384, w) || !intOf("height", 256, 1, 16384, h) || !intOf("depth", 0, 0, 32, depth))
        return nullptr;
    TextureFormat format = TextureFormat::Default;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    // The type of value selects the enum to parse. A missing member leaves the default set above,
    // but an unknown name or a non-string fails the whole read.
    auto enumOf = [&](const char* member, auto& value) {
        auto it = j.find(member);
        if (it == j.end()) return true;
        if (!it->is_string() || !TryParseEnum(it->get<std::string>(), value)) {
            error = std::string("unknown \"") + member + "\"";
            return false;
        }
        return true;
    };
    if (!enumOf("format", format) || !enumOf("filter", filter) || !enumOf("wrap", wrap)) return nullptr;
    auto rt = std::make_shared<RenderTexture>(w, h, depth, format);
    rt->SetFilter(filter);
    rt->SetWrap(wrap);
    // The name is optional to the point that a non-string is ignored instead of failing the read.
    if (auto n = j.find("name"); n != j.end() && n->is_string()) rt->SetTextureName(n->get<std::string>());
    return rt;
}

}  // namespace

// Ties each kind name to a reader that turns an asset's bytes into an object. Texture and video
// take the raw bytes; the other kinds that read their data take it as text.
void RegisterRenderAssetKinds() {
    AssetKinds::Register("material", [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
        return Material::Read(AsText(d.bytes), error);
    });
    AssetKinds::Register("shader", [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
        auto s = Shader::Read(AsText(d.bytes), error);
        if (s) Shader::Register(s);  // findable by name from then on
        return s;
    });
    // The data is not looked at: each load gives a new, empty collection and reports no error.
    AssetKinds::Register("shaderVariants", [](const AssetData&, std::string&) -> std::shared_ptr<Asset> {
        return std::make_shared<ShaderVariantCollection>();
    });
    AssetKinds::Register("mesh", [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
        return Mesh::Read(AsText(d.bytes), error);
    });
    AssetKinds::Register("texture", [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
        return Texture::Read(d.bytes, error);
    });
    AssetKinds::Register("renderTexture", [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
        return ReadRenderTexture(AsText(d.bytes), error);
    });
    AssetKinds::Register("video", [](const AssetData& d, std::string& error) -> std::shared_ptr<Asset> {
        return VideoClip::Read(d.bytes, error);
    });
}

namespace {
// The comma expression runs the registration for its effect and yields true, just to give the
// constant an initialiser that executes at start-up.
const bool registered = (RegisterRenderAssetKinds(), true);
}  // namespace

}  // namespace engine
