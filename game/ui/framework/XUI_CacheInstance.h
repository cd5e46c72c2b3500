#pragma once
// Pooled screen items: registered Multi views that appear in numbers (icons, cells,
// arrows, numbers, tips). Each item class keeps a list of idle items, parked hidden under
// "XUIFactroy", and a list of items in use, oldest first. Only idle items are capped
// (GetMaxCacheCount); an item recycled into a full idle list is closed (destroyed).
//
//   auto* icon = XUI_CacheInstance::CreateInstFromPool<UiItemIcon>(grid);   // null: none
//   ...
//   XUI_CacheInstance::Recycle(icon, icon->GetType());
//
// A taken item runs no OnShow again: the caller fills it.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_CacheInstance : public XUI_Instance {
    ENGINE_COMPONENT(XUI_CacheInstance, XUI_Instance)
public:
    using List = std::vector<engine::Ref<XUI_CacheInstance>>;

    // True while the item is idle.
    bool InCache = false;

    // The most idle items of the class to keep.
    virtual int32_t GetMaxCacheCount() = 0;
    // Runs when the item goes idle.
    virtual void OnRecycle();

    // An item of T in use under parent (its layer's parent rect when null), made at once
    // when none is idle; null (logged) when none can be had.
    template <class T>
    static T* CreateInstFromPool(engine::Transform* parent) {
        return static_cast<T*>(CreateInstFromPool(T::StaticType(), parent));
    }
    static XUI_CacheInstance* CreateInstFromPool(const engine::TypeInfo& t, engine::Transform* parent);
    // Puts one new idle item of T in the pool.
    template <class T>
    static void CacheNew() {
        CacheNew(T::StaticType());
    }
    static void CacheNew(const engine::TypeInfo& t);
    // Makes idle items until the class has count in all (idle and in use), so that a fight's
    // first requests instantiate nothing (a mission fills its items while it loads).
    template <class T>
    static void Warm(int32_t count) {
        Warm(T::StaticType(), count);
    }
    static void Warm(const engine::TypeInfo& t, int32_t count);
    // Takes the first idle item (recycling the oldest in use when none is idle) into use.
    static XUI_CacheInstance* Create(const engine::TypeInfo& t, List& caches, List& actives, engine::Transform* parent);
    // Back to the idle list, or closed when the idle list is full. Null or idle: nothing.
    static void Recycle(XUI_CacheInstance* inst, const engine::TypeInfo& t);
    // Closes every item in use and idle, and forgets both lists.
    static void ClearAll();
    static List& GetCachePool(const engine::TypeInfo& t);
    static List& GetActiveInstances(const engine::TypeInfo& t);
    // The hidden root idle items are parked under, kept across scenes.
    static engine::Transform* CacheRoot();

protected:
    XUI_CacheInstance() = default;

private:
    static inline std::map<const engine::TypeInfo*, List> CachePool;
    static inline std::map<const engine::TypeInfo*, List> ActiveList;
    static inline engine::Ref<engine::Transform> _cacheRoot;
};
