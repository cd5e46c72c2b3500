#pragma once
// Pooled world-space widgets of a battle (bars, icons, skulls, numbers over creatures
// and scene objects). Not registered views: the caller names the template, the battle
// canvas and the most widgets of the class in use at once. Creation is asynchronous; an
// idle widget is handed out within the call; at the maximum the widget in use longest
// is recycled and handed out again.
//
//   XUI_CacheMissionUi::CreateInstFromPool<UIMonsterHUD>(XUI_MissionLayer::Hud,
//       "ui/prefabsx/battle3DUI/xMonsterHud.prefab", 10,
//       [unit](XUI_CacheMissionUi* w) { static_cast<UIMonsterHUD*>(w)->Bind(unit); });

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_GameObject.h"

class XUI_CacheMissionUi : public XUI_GameObject {
    ENGINE_COMPONENT(XUI_CacheMissionUi, XUI_GameObject)
public:
    using List = std::vector<engine::Ref<XUI_CacheMissionUi>>;
    using Callback = std::function<void(XUI_CacheMissionUi*)>;

    bool InCache = false;
    // The battle canvas of the last request (SetLayer stores it).
    XUI_MissionLayer Layer() const { return _layer; }

    // Runs when the widget goes idle.
    virtual void OnRecycle();

    template <class T>
    static void CreateInstFromPool(XUI_MissionLayer layer, const std::string& url, int32_t maxCount,
                                   Callback callBack) {
        CreateInstFromPool(T::StaticType(), layer, url, maxCount, std::move(callBack));
    }
    static void CreateInstFromPool(const engine::TypeInfo& t, XUI_MissionLayer layer, const std::string& url,
                                   int32_t maxCount, Callback callBack);
    // Loads url and, while the class has fewer than maxCount widgets, puts a new one (hidden)
    // in the idle list; then calls then.
    static void CacheNew(const engine::TypeInfo& t, const std::string& url, int32_t maxCount,
                         std::function<void()> then);
    // Loads url now and makes idle widgets until the class has count in all, so that a fight's
    // first requests load and instantiate nothing (a mission fills its widgets while it loads).
    template <class T>
    static void Warm(const std::string& url, int32_t count) {
        Warm(T::StaticType(), url, count);
    }
    static void Warm(const engine::TypeInfo& t, const std::string& url, int32_t count);
    static void Create(const engine::TypeInfo& t, XUI_MissionLayer layer, List& caches, List& actives,
                       const Callback& callBack);
    // Moves the widget onto the battle canvas of layer and keeps the layer.
    void SetLayer(XUI_MissionLayer layer);
    static void Recycle(XUI_CacheMissionUi* inst, const engine::TypeInfo& t);
    // Destroys every widget component in use or idle and forgets both lists.
    static void ClearAll();
    static List& GetCachePool(const engine::TypeInfo& t);
    static List& GetActiveInstances(const engine::TypeInfo& t);
    static engine::Transform* CacheRoot();

protected:
    XUI_CacheMissionUi() = default;

private:
    // Takes the widget out of use into the idle list (hidden when hide) and runs its OnRecycle.
    static void ToIdle(XUI_CacheMissionUi* inst, const engine::TypeInfo& t, bool hide);
    // The class's widgets, idle and in use.
    static size_t Made(const engine::TypeInfo& t);
    // A new idle widget of the class from the loaded template; false (logged) when none was made.
    static bool MakeIdle(const engine::TypeInfo& t, const std::string& url, const engine::AssetPtr& asset);

    XUI_MissionLayer _layer = XUI_MissionLayer::Hud;
    static inline std::map<const engine::TypeInfo*, List> CachePool;
    static inline std::map<const engine::TypeInfo*, List> ActiveList;
    static inline engine::Ref<engine::Transform> _cacheRoot;
};
