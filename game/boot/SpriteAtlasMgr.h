#pragma once
// Sprite atlases on demand: answers the engine's requests for an atlas by name
// and the game's own, loads each atlas once ("atlas/<name>/<name>.spriteatlas")
// and keeps it until a scene is left.
//
//   SpriteAtlasMgr::LoadSprite("Icon", [](std::shared_ptr<engine::SpriteAtlas> atlas) { ... });
//   SpriteAtlasMgr::ClearCache();   // on leaving a scene
//
// One instance lives on the persistent object "SpriteAtlas". Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class SpriteAtlasMgr : public engine::Component {
    ENGINE_COMPONENT(SpriteAtlasMgr, engine::Component)
public:
    using AtlasCallback = std::function<void(std::shared_ptr<engine::SpriteAtlas>)>;

    // Atlases loaded so far; a name whose load failed maps to null.
    static std::unordered_map<std::string, std::shared_ptr<engine::SpriteAtlas>> SpriteCache;

    // The atlas's resource path: "atlas/<name>/<name>.spriteatlas".
    static std::string AtlasPath(const std::string& name);
    // Hands the atlas (or null) to the callback before returning.
    static void LoadSprite(const std::string& name, const AtlasCallback& callback);
    // Unloads and forgets the cached atlases, unless XGameSetting::CacheAtlas.
    static void ClearCache();

    void OnAtlasRequested(const std::string& name, const AtlasCallback& callback);

    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::EventHandlerId requestHandler_ = 0;
};
