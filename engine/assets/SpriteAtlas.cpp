/*
 * Parses atlas/1 text into atlases that own their sprites, and runs a registry keyed by atlas name
 * that gives values to sprite handles handed out before their atlas was there. Resolving an
 * unbound handle copies from a delivered atlas, or raises one request and waits. The answer comes
 * back through HandOver and Register, which bind the waiting handles. The registry refers to
 * atlases and handles weakly, so it keeps neither alive; an atlas found expired during a resolve
 * goes back to being asked for.
 */
#include "engine/assets/SpriteAtlas.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/AssetsInternal.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER(Sprite) {}
ENGINE_REGISTER(SpriteAtlas) {}

namespace {

using Json = nlohmann::json;

// Integers count as numbers, so [0,0,64,64] passes for n = 4 while [0,0,64] fails. A failure part
// way leaves earlier elements written, so out is usable only after true.
bool Floats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Only Unknown lets Resolve raise a request. Requested and Missing both hold back a repeat until
// an atlas arrives or the entry is forgotten.
enum class AtlasState { Unknown, Requested, Delivered, Missing };

// An entry appears as soon as a handle or a resolve names the atlas, which may be before the atlas
// exists.
struct AtlasEntry {
    AtlasState state = AtlasState::Unknown;
    std::weak_ptr<SpriteAtlas> atlas;
    int requests = 0;
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>> sprites;  // late-bound handles
};

// The std::less<> comparator allows lookup by string_view without building a string. Map nodes do
// not move, so a reference to one entry survives the insertion of another; HandOver depends on
// that when it calls Register.
struct Registry {
    Event<const std::string&, const SpriteAtlases::Deliver&> requested;
    std::map<std::string, AtlasEntry, std::less<>> atlases;
};

Registry& Reg() {
    static Registry r;
    return r;
}

// Handles whose owners are gone are erased on the way. A live handle with no matching sprite stays
// listed, so another atlas registered later can still bind it.
void BindWaiting(AtlasEntry& e, const std::shared_ptr<SpriteAtlas>& atlas) {
    for (auto it = e.sprites.begin(); it != e.sprites.end();) {
        std::shared_ptr<Sprite> s = it->second.lock();
        if (!s) {
            it = e.sprites.erase(it);
            continue;
        }
        if (std::shared_ptr<Sprite> source = atlas->GetSprite(s->Name())) detail::AssetAccess::Bind(*s, *source, atlas);
        else Log::Errorf("SpriteAtlas {} has no sprite named {}", atlas->Name(), s->Name());
        ++it;
    }
}

void HandOver(const std::string& name, std::shared_ptr<SpriteAtlas> atlas) {
    AtlasEntry& e = Reg().atlases[name];
    if (!atlas) {
        Log::Errorf("SpriteAtlases: the atlas {} was requested and not delivered", name);
        e.state = AtlasState::Missing;
        return;
    }
    // Register files the atlas under its own name, which is enough when that is the requested one.
    // If "Icon" was requested and an atlas named "IconHD" arrives, both entries end up pointing to
    // it, and handles waiting under "Icon" are looked up in it too.
    SpriteAtlases::Register(atlas);
    if (atlas->Name() != name) {  // delivered under another file name: also known by the requested one
        e.state = AtlasState::Delivered;
        e.atlas = atlas;
        BindWaiting(e, atlas);
    }
}

}  // namespace

// Copies the values but not the identity: the handle keeps its own name and path. The atlas is
// held weakly, so a bound sprite does not keep it loaded.
void Sprite::CopyFrom(const Sprite& source, const std::shared_ptr<SpriteAtlas>& atlas) {
    rect_ = source.rect_;
    pivot_ = source.pivot_;
    border_ = source.border_;
    pixelsPerUnit_ = source.pixelsPerUnit_;
    atlas_ = atlas;
    bound_ = true;
}

// A binding counts only while its atlas is alive; once that has expired the handle starts over by
// atlas name. A delivered atlas without this sprite gives false and raises no new request.
bool Sprite::Resolve() {
    if (bound_ && !atlas_.expired()) return true;
    bound_ = false;
    if (atlasName_.empty()) return false;
    Registry& r = Reg();
    AtlasEntry& e = r.atlases[atlasName_];
    if (e.state == AtlasState::Delivered) {
        if (auto atlas = e.atlas.lock()) {
            if (auto source = atlas->GetSprite(Name())) {
                CopyFrom(*source, atlas);
                return true;
            }
            return false;
        }
        e.state = AtlasState::Unknown;  // the atlas went away: ask again
    }
    // With no handler added the state stays Unknown, so a resolve after one is added can still
    // ask.
    if (e.state != AtlasState::Unknown || r.requested.Empty()) return false;
    // Set before raising, so that a handler which resolves another sprite of the same atlas does
    // not raise a second request.
    e.state = AtlasState::Requested;
    ++e.requests;
    // The callback holds its own copy of the name because it may be called after this sprite is
    // gone.
    std::string name = atlasName_;
    const SpriteAtlases::Deliver give = [name](std::shared_ptr<SpriteAtlas> atlas) {
        HandOver(name, std::move(atlas));
    };
    try {
        r.requested.Raise(name, give);
    } catch (const std::exception& ex) {
        Log::Errorf("SpriteAtlases: the request handler for {} failed: {}", name, ex.what());
    }
    // True here only if the handler delivered during Raise; a later delivery binds the handle
    // through the registry.
    return bound_;
}

// One malformed sprite rejects the whole atlas. The returns use the comma operator to set the
// reason and give null in one expression.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Read(std::string_view text, std::string_view path, std::string& error) {
    Json doc;
    if (!ParseJson(text, doc, &error)) return (error = "broken JSON: " + error, nullptr);
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != "atlas/1")
        return (error = "\"format\" must be \"atlas/1\"", nullptr);
    auto atlas = std::make_shared<SpriteAtlas>();
    const std::string full = Assets::FullName(path);
    atlas->SetIdentity(full, detail::FileStem(path), "atlas");
    if (auto t = doc.find("texture"); t != doc.end()) {
        atlas->textureJson_ = t->dump();
        if (auto image = t->find("image"); t->is_object() && image != t->end()) {
            if (!image->is_string() || image->get<std::string>().empty())
                return (error = "\"texture.image\" must be a resource path", nullptr);
            atlas->texturePath_ = image->get<std::string>();
            // Checking first lets an atlas be read without its image: the path is kept and
            // texture_ stays null.
            if (Assets::Exists(atlas->texturePath_)) atlas->texture_ = Assets::Load(atlas->texturePath_);
        }
    }
    auto sprites = doc.find("sprites");
    if (sprites == doc.end()) return atlas;
    if (!sprites->is_array()) return (error = "\"sprites\" must be an array", nullptr);
    for (const Json& s : *sprites) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            return (error = "every sprite needs a \"name\"", nullptr);
        auto sprite = std::make_shared<Sprite>();
        const std::string name = s["name"].get<std::string>();
        sprite->SetIdentity(full, name, "sprite");
        sprite->atlasName_ = atlas->Name();
        // The atlas owns the sprite and the sprite points back weakly, so the two form no
        // ownership cycle.
        sprite->atlas_ = atlas;
        float v[4];
        // Gives 1 when read into v, 0 when absent and -1 when malformed. v is shared between the
        // members, so it may be used only right after a 1; on 0 the sprite's default stands.
        auto member = [&](const char* key, size_t n) -> int {
            auto it = s.find(key);
            if (it == s.end()) return 0;
            return Floats(*it, v, n) ? 1 : -1;
        };
        int m = member("rect", 4);
        if (m < 0) return (error = "sprite " + name + ": \"rect\" must be 4 numbers", nullptr);
        if (m > 0) sprite->rect_ = Rect(v[0], v[1], v[2], v[3]);
        if ((m = member("pivot", 2)) < 0) return (error = "sprite " + name + ": \"pivot\" must be 2 numbers", nullptr);
        if (m > 0) sprite->pivot_ = Vector2(v[0], v[1]);
        if ((m = member("border", 4)) < 0)
            return (error = "sprite " + name + ": \"border\" must be 4 numbers", nullptr);
        if (m > 0) sprite->border_ = Vector4(v[0], v[1], v[2], v[3]);
        if (auto p = s.find("ppu"); p != s.end()) {
            if (!p->is_number() || p->get<float>() <= 0.0f)
                return (error = "sprite " + name + ": \"ppu\" must be a positive number", nullptr);
            sprite->pixelsPerUnit_ = p->get<float>();
        }
        sprite->bound_ = true;
        atlas->sprites_.push_back(std::move(sprite));
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (auto it = sprites_.rbegin(); it != sprites_.rend(); ++it)
        if ((*it)->Name() == name) return *it;
    return nullptr;
}

void SpriteAtlas::ReleaseContent() {
    sprites_.clear();
    textureJson_ = "{}";
    texturePath_.clear();
    texture_.reset();
}

Event<const std::string&, const SpriteAtlases::Deliver&>& SpriteAtlases::AtlasRequested() { return Reg().requested; }

// Asking for a handle raises no request; only Resolve does. The slot is weak, so callers share one
// handle while somebody owns it, and a new one is made after that.
std::shared_ptr<Sprite> SpriteAtlases::GetSprite(std::string_view atlasName, std::string_view spriteName) {
    AtlasEntry& e = Reg().atlases[std::string(atlasName)];
    auto& slot = e.sprites[std::string(spriteName)];
    std::shared_ptr<Sprite> s = slot.lock();
    if (!s) {
        s = std::make_shared<Sprite>();
        std::string name(atlasName);
        // The atlas may not be loaded yet, so the path is built from its name: "Icon" gives
        // atlas/Icon/Icon.spriteatlas.
        s->SetIdentity(Assets::FullName("atlas/" + name + "/" + name + ".spriteatlas"), std::string(spriteName),
                       "sprite");
        s->atlasName_ = name;
        slot = s;
    }
    if (e.state == AtlasState::Delivered)
        if (auto atlas = e.atlas.lock())
            if (auto source = atlas->GetSprite(spriteName)) s->CopyFrom(*source, atlas);
    return s;
}

// A second atlas of the same name replaces the first, and live handles go through binding again,
// including those already bound.
void SpriteAtlases::Register(const std::shared_ptr<SpriteAtlas>& atlas) {
    if (!atlas) return;
    AtlasEntry& e = Reg().atlases[atlas->Name()];
    e.state = AtlasState::Delivered;
    e.atlas = atlas;
    BindWaiting(e, atlas);
}

// Uses find rather than operator[], so a question about an unknown name leaves no entry behind.
std::shared_ptr<SpriteAtlas> SpriteAtlases::Find(std::string_view atlasName) {
    Registry& r = Reg();
    auto it = r.atlases.find(atlasName);
    if (it == r.atlases.end() || it->second.state != AtlasState::Delivered) return nullptr;
    return it->second.atlas.lock();
}

int SpriteAtlases::RequestCount(std::string_view atlasName) {
    Registry& r = Reg();
    auto it = r.atlases.find(atlasName);
    return it == r.atlases.end() ? 0 : it->second.requests;
}

// The handles stay listed, so the next delivery binds them again; until then they show their old
// values with IsBound false. The request count is kept, so a new request takes it from 1 to 2.
void SpriteAtlases::Forget(std::string_view atlasName) {
    Registry& r = Reg();
    auto it = r.atlases.find(atlasName);
    if (it == r.atlases.end()) return;
    it->second.state = AtlasState::Unknown;
    it->second.atlas.reset();
    for (auto& [name, weak] : it->second.sprites)
        if (auto s = weak.lock()) s->bound_ = false;
}

// Drops the request handlers as well, so they have to be added again afterwards.
void SpriteAtlases::ResetForTesting() {
    Registry& r = Reg();
    r.requested.Clear();
    r.atlases.clear();
}

}  // namespace engine
