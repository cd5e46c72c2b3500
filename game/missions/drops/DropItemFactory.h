#pragma once
// Makes and parks the scene items of drops, pooled per item id.
//
//   DropItemFactory::CreateDropItem(tid, [](DropItem* item) { if (item) ...; });  // null on failure
//   DropItemFactory::DestroyDropItem(item, true);                                  // parked, or destroyed
//   DropItemFactory::ClearAll();                                                   // every scene change
//
// An item id gets a holder on its first load: the row, the loaded template and a
// first-in first-out queue of parked items (at most OneCacheMax). The callback runs
// inside the call for a parked item or an unknown id, else in a later frame; it always
// runs, with null when the template or the instantiation failed. Parked items lie under
// the inactive "DropItemFactory" root, kept across scene loads.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "game/config/TableT.h"

namespace engine {
class Transform;
}

class DropItem;
class ItemDeploy;

class DropItemFactory {
public:
    using CreatedNotify = std::function<void(DropItem*)>;

    static constexpr int32_t OneCacheMax = 5;

    class Holder {
    public:
        ItemDeploy* Deploy = nullptr;
        engine::AssetPtr Resource;
        std::deque<engine::Ref<DropItem>> Queue;
        float BackToPoolTime = 0;  // unscaled real time of the last return; 0 before
    };

    // The item table (read afresh, so a reloaded table is seen).
    static TableT<ItemDeploy> ItemTab();
    static inline std::unordered_map<int32_t, std::shared_ptr<Holder>> CachePool;
    static inline engine::Ref<engine::Transform> _cacheRoot;
    static inline std::vector<std::shared_ptr<Holder>> HolderList;

    // Hands an item of the id to notify: at once from the pool, else after a load.
    static void CreateDropItem(int32_t id, CreatedNotify notify);
    static void CreateNewDropItem(int32_t id, ItemDeploy* deploy, CreatedNotify notify);
    static void CreateDropItemDirect(const engine::AssetPtr& resource, ItemDeploy* deploy, CreatedNotify notify);
    // Takes an item back: parked when cacheInPool and its holder has room, else destroyed.
    static void DestroyDropItem(DropItem* dropItem, bool cacheInPool);
    // Releases the removeCount holders returned into least recently.
    static void ReleasePool(int32_t removeCount);
    static int32_t HolderComparison(const std::shared_ptr<Holder>& x, const std::shared_ptr<Holder>& y);
    // Takes back every item not parked.
    static void BackAllToPool();
    // Destroys every parked item and forgets every holder.
    static void ClearAll();
    // The pool root, made on first use.
    static engine::Transform* CacheRoot();

    // Parked items of an id (0 without a holder).
    static int32_t ParkedCount(int32_t id);
};
