/*
 * Serves sprite atlases by name from one static cache, filling it through a synchronous load on
 * the first request. Engine requests arrive through the handler that OnCreate registers, and game
 * code calls LoadSprite directly; both share the cache.
 */
#include "game/boot/SpriteAtlasMgr.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/storage/XGameSetting.h"

ENGINE_REGISTER_COMPONENT(SpriteAtlasMgr) {}

std::unordered_map<std::string, std::shared_ptr<engine::SpriteAtlas>> SpriteAtlasMgr::SpriteCache;

void SpriteAtlasMgr::OnCreate() {
    HOTFIX(SpriteAtlasMgr, OnCreate);
    // The handler captures this, so its id is kept for OnDestroyed to remove it before the
    // component is gone.
    requestHandler_ = engine::SpriteAtlases::AtlasRequested().Add(
        [this](const std::string& name, const engine::SpriteAtlases::Deliver& give) { OnAtlasRequested(name, give); });
}

void SpriteAtlasMgr::OnDestroyed() {
    HOTFIX(SpriteAtlasMgr, OnDestroyed);
    engine::SpriteAtlases::AtlasRequested().Remove(requestHandler_);
    requestHandler_ = 0;
}

void SpriteAtlasMgr::OnAtlasRequested(const std::string& name, const AtlasCallback& callback) {
    HOTFIX(SpriteAtlasMgr, OnAtlasRequested, name, callback);
    LoadSprite(name, callback);
}

std::string SpriteAtlasMgr::AtlasPath(const std::string& name) {
    HOTFIX_STATIC(SpriteAtlasMgr, AtlasPath, name);
    return "atlas/" + name + "/" + name + ".spriteatlas";
}

void SpriteAtlasMgr::LoadSprite(const std::string& name, const AtlasCallback& callback) {
    HOTFIX_STATIC(SpriteAtlasMgr, LoadSprite, name, callback);
    std::shared_ptr<engine::SpriteAtlas> atlas;
    if (auto it = SpriteCache.find(name); it != SpriteCache.end()) {
        atlas = it->second;
    } else {
        engine::AssetPtr asset = ResourcesDatabase::LoadImmediately(AtlasPath(name));
        // The type is checked first because the static cast does not check it; an asset of another
        // type counts as a failed load.
        if (asset && asset->As<engine::SpriteAtlas>()) atlas = std::static_pointer_cast<engine::SpriteAtlas>(asset);
        // A null is stored too, so a failed name is not tried again until ClearCache.
        SpriteCache[name] = atlas;
    }
    if (callback) callback(atlas);
}

void SpriteAtlasMgr::ClearCache() {
    HOTFIX_STATIC(SpriteAtlasMgr, ClearCache);
    // With the setting on, failed names stay cached as well.
    if (XGameSetting::CacheAtlas) return;
    engine::Log::Info("SpriteAtlasMgr ClearCache!");
    for (const auto& [name, atlas] : SpriteCache)
        if (atlas) engine::Assets::Unload(atlas);
    SpriteCache.clear();
}
